/*
 * Describes the fields of a scene and its parameters, and decides which of its two forms is
 * played.
 */
#include "game/dialogue/DialogueSceneAsset.h"

#include "core/audio/FmodEvents.h"

namespace vessen::inline game {

VESSEN_REGISTER(DialogueSceneAsset);
VESSEN_REGISTER_AS(DialogueSceneAsset::Params, "DialogueSceneAssetParams");

void DialogueSceneAsset::Params::Describe(TypeInfo<Params>& type) {
    type.Field("SpeakerColors", &Params::SpeakerColors);
}

void DialogueSceneAsset::Describe(TypeInfo<DialogueSceneAsset>& type) {
    type.Field("Identifier", &DialogueSceneAsset::Identifier)
        .Field("SceneTitle", &DialogueSceneAsset::SceneTitle)
        .Field("AudioEvent", &DialogueSceneAsset::AudioEvent)
        .Field("SubtitleLayers", &DialogueSceneAsset::SubtitleLayers)
        .Field("Lines", &DialogueSceneAsset::Lines);
}

// An event that is plain silence counts as no voice, so such a scene is shown as Lines on the
// scroller instead of running through a soundless recording.
bool DialogueSceneAsset::IsVoiced() const {
    return !AudioEvent.IsEmpty() && AudioEvent != AmbitGuid::Of(FmodEvents::Utilities_Silence);
}

}
