#pragma once

#include "engine/ui/TextBlock.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline core {

/// A floating label, borrowed from a pool. Return each one once.
class TextCard final : public Component {
public:
    Ref<TextBlock> Text;

    static void Describe(TypeInfo<TextCard>& type);

    /// It faces the player's head unless given the direction from which it is read. White unless given a colour.
    static Ref<TextCard> Spawn(std::string_view text, const Vector3& worldPos, float fontSize = 36.0f,
                               std::optional<Vector3> forwardDirection = {}, std::optional<Color> color = {});
    /// An animated one rises into place, drifts for the duration, shrinks away and returns itself.
    static Ref<TextCard> SpawnTemporary(std::string_view text, const Vector3& worldPos, float duration,
                                        float fontSize = 36.0f, std::optional<Vector3> forwardDirection = {},
                                        std::optional<Color> color = {}, bool animate = true);
    /// Ignores an empty one.
    static void Return(Ref<TextCard> card);
    void Return() { Return(this); }

    /// Makes it blank and active, at the origin under the pool.
    void Reset();

private:
    void Animate(const Vector3& worldPos, float duration);
};

/// The cards that are not in use.
class TextCardPool final : public Component {
public:
    struct Params : ScriptParams<Params> {
        Ref<TextCard> Prefab;

        static void Describe(TypeInfo<Params>& type);
    };

    /// The one returned last, or else a new one.
    Ref<TextCard> Create();
    void Return(Ref<TextCard> card);

private:
    void Awake() override;

    std::vector<Ref<TextCard>> freeCards;
};

}
