#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/View.h"

namespace vessen::inline engine {

/// Shows one of several sets of renderers, by how large they are in the picture.
class LodGroup final : public Component {
public:
    static constexpr int Automatic = -1;

    struct Level {
        /// It is shown down to this fraction of the picture's height. Below the last level's, nothing is.
        float ScreenHeight = 0.0f;
        std::vector<Ref<Renderer>> Renderers;

        static void Describe(TypeInfo<Level>& type);
    };

    /// The finest first.
    std::vector<Level> Levels;
    float Size = 1.0f;  ///< m across, before the object's scale

    static void Describe(TypeInfo<LodGroup>& type);

    void ForceLevel(int level) { forced = level; }
    int ForcedLevel() const { return forced; }
    /// The number of levels when it is too small to show.
    int LevelFor(const View& view) const;
    bool Shows(const Renderer& renderer, const View& view) const;

private:
    void OnEnable() override;

    int forced = Automatic;
};

}
