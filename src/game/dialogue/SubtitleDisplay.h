#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Graphic;
class TextBlock;
class TextStyle;
}

namespace vessen::inline game {

class DialogueSceneAsset;
class SubtitleAsset;
struct SubtitleLine;

/// Saved by number.
enum class SubtitleChoice { Off, Small, Large };

/// Shows what each speaker of a voiced scene is saying, in a few slots. Off until it is given a style.
class SubtitleDisplay final : public Component {
public:
    bool IncludeSpeakerNames = true, LinesInItalic = false, ColorSpeakerNames = false, ColorLines = true;
    /// In place of the background.
    bool DropShadow = true;
    Ref<TextStyle> DropShadowMaterial, DefaultMaterial;
    /// The panel, shown while any slot is taken.
    Ref<GameObject> Viewport;
    Ref<Graphic> Background;
    /// The slots, in layout order.
    std::vector<Ref<TextBlock>> Lines;

    static void Describe(TypeInfo<SubtitleDisplay>& type);
    /// Empty when there is none.
    static Ref<SubtitleDisplay> Instance();

    /// For so many seconds into the voice. True when anything shows.
    bool UpdateSubtitles(float time, const DialogueSceneAsset& scene);
    void ClearSubtitles();
    void SetSubtitleStyle(SubtitleChoice style);
    bool SubtitlesEnabled() const { return subtitlesEnabled; }

private:
    struct Slot {
        Ref<SubtitleAsset> Layer;
        const SubtitleLine* Line = nullptr;  ///< one of the layer's; null when the slot is free
    };

    /// True when a slot changed.
    bool UpdateLayer(Ref<SubtitleAsset> layer, float time);
    bool IsAnyShown() const;
    std::string Styled(const Slot& slot) const;
    void Render();

    float scaleSmall = 1.0f, scaleLarge = 1.0f;
    std::vector<Slot> displayState;
    bool subtitlesEnabled = false;
};

/// Has the subtitles laid out by the time they are first drawn.
class SubtitleViewport final : public Component {
    void OnEnable() override;
};

}
