/*
 * Puts the cues of a scene's subtitle layers into a few text slots and draws them. UpdateSubtitles
 * asks each layer for its cue at the given time, UpdateLayer frees or fills slots in displayState,
 * and Render brings the text blocks into line with it, but only after a change. Slot i belongs to
 * text block i, so the state is sized to Lines before it is used. Slots point at cues inside the
 * layers, which must stay unchanged while they are shown.
 */
#include "game/dialogue/SubtitleDisplay.h"

#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueSceneAsset.h"

#include <ranges>

namespace vessen::inline game {

VESSEN_REGISTER(SubtitleDisplay);
VESSEN_REGISTER(SubtitleViewport);

void SubtitleDisplay::Describe(TypeInfo<SubtitleDisplay>& type) {
    type.Field("IncludeSpeakerNames", &SubtitleDisplay::IncludeSpeakerNames)
        .Field("LinesInItalic", &SubtitleDisplay::LinesInItalic)
        .Field("ColorSpeakerNames", &SubtitleDisplay::ColorSpeakerNames)
        .Field("ColorLines", &SubtitleDisplay::ColorLines)
        .Field("DropShadow", &SubtitleDisplay::DropShadow)
        .Field("scaleSmall", &SubtitleDisplay::scaleSmall)
        .Field("scaleLarge", &SubtitleDisplay::scaleLarge)
        .Field("DropShadowMaterial", &SubtitleDisplay::DropShadowMaterial)
        .Field("DefaultMaterial", &SubtitleDisplay::DefaultMaterial)
        .Field("Viewport", &SubtitleDisplay::Viewport)
        .Field("Background", &SubtitleDisplay::Background)
        .Field("Lines", &SubtitleDisplay::Lines);
}

Ref<SubtitleDisplay> SubtitleDisplay::Instance() {
    return FindCached<SubtitleDisplay>();
}

bool SubtitleDisplay::UpdateSubtitles(float time, const DialogueSceneAsset& scene) {
    if (!subtitlesEnabled)
        return false;
    // Gives each text block a slot and keeps the slots that are already taken.
    displayState.resize(Lines.size());
    bool changed = false;
    for (const Ref<SubtitleAsset>& layer : scene.SubtitleLayers)
        changed |= UpdateLayer(layer, time);
    if (changed)
        Render();
    return IsAnyShown();
}

bool SubtitleDisplay::UpdateLayer(Ref<SubtitleAsset> layer, float time) {
    const SubtitleLine* current = layer->LineAt(time);
    bool changed = false;
    for (Slot& slot : displayState) {
        // Frees the slot as soon as the layer has moved on to another cue or to a pause, before a
        // place for the new cue is sought.
        if (slot.Layer == layer && slot.Line != current) {
            slot = {};
            changed = true;
        }
    }
    // A cue that is already shown keeps its slot, so it does not jump.
    if (!current || std::ranges::count(displayState, current, &Slot::Line))
        return changed;

    constexpr float AlmostOver = 0.1f;  ///< s
    const auto free = std::ranges::find_if(displayState, [&](const Slot& slot) {
        // A slot whose cue is about to end counts as free: one that ends at 5.05 gives way to one
        // that starts at 5.0, as 0.05 is less than 0.1.
        return !slot.Line || slot.Line->EndTime - current->StartTime < AlmostOver;
    });
    if (free == displayState.end()) {
        Log::Error("Not enough space for all subtitles.");
        // The cue is not remembered, so the next update tries again while it lasts.
        return changed;
    }
    *free = {layer, current};
    return true;
}

void SubtitleDisplay::ClearSubtitles() {
    displayState.assign(Lines.size(), {});
    Render();
}

void SubtitleDisplay::SetSubtitleStyle(SubtitleChoice style) {
    // The style may come from a saved number, which need not be one of the choices.
    if (style < SubtitleChoice::Off || style > SubtitleChoice::Large)
        throw Error("The argument [style] is out of range: [{}].", EnumName(style));
    subtitlesEnabled = style != SubtitleChoice::Off;
    if (subtitlesEnabled)
        Viewport->GetTransform().SetLocalScale(Vector3(style == SubtitleChoice::Small ? scaleSmall : scaleLarge));
    else
        ClearSubtitles();
}

bool SubtitleDisplay::IsAnyShown() const {
    return std::ranges::any_of(displayState, &Slot::Line);
}

std::string SubtitleDisplay::Styled(const Slot& slot) const {
    const DialogueSpeaker& speaker = DialogueSpeaker::GetPredefinedSpeaker(slot.Layer->Speaker);
    const auto colored = [&](const std::string& text, bool wanted) {
        // Only the first six digits of the hex text go into the tag, so eight digits would lose
        // their last two.
        return wanted ? fmt::format("<color=#{:.6}>{}</color>", speaker.TextColor.ToHex(), text) : text;
    };
    const std::string name = IncludeSpeakerNames ? colored(speaker.Name + ":  ", ColorSpeakerNames) : "";
    const std::string words = slot.Line->GetLinesAsOne();
    return name + (LinesInItalic ? colored("<i>" + words, ColorLines) + "</i>" : colored(words, ColorLines));
}

void SubtitleDisplay::Render() {
    bool anyFromHere = false;
    // Runs from the last slot to the first, so that each knows whether one after it is taken. With
    // only the middle one of three taken, the last is switched off, while the first stays active
    // but transparent.
    for (size_t i = displayState.size(); i-- > 0;) {
        const Slot& slot = displayState[i];
        TextBlock& text = *Lines.at(i);
        if (slot.Line) {
            text.SetText(Styled(slot));
            text.SetStyle(DropShadow ? DropShadowMaterial : DefaultMaterial);
        }
        // A line that has ended keeps its room, so that those after it do not jump.
        text.SetColor(slot.Line ? Color::White : Color::Clear);
        anyFromHere |= slot.Line != nullptr;
        text.GetGameObject().SetActive(anyFromHere);
    }
    Viewport->SetActive(anyFromHere);
    Background->SetEnabled(!DropShadow);
    // Comes last, since the layout depends on the texts and on which blocks are active.
    Layout::RebuildNow(*Viewport->GetComponent<LayoutRect>());
}

void SubtitleViewport::OnEnable() {
    Layout::MarkForRebuild(*this);
    Layout::RebuildNow(*GetComponent<LayoutRect>());
}

}
