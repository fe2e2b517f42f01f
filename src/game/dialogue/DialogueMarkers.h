#pragma once

#include "engine/animation/Marker.h"
#include "game/dialogue/DialogueSceneAsset.h"

// For a timeline whose director shares an object with the DialogueScroller.

namespace vessen::inline game {

/// Adds one line.
struct DialogueMarker final : Marker {
    DialogueSpeaker Speaker;
    std::string Text;

    static void Describe(TypeInfo<DialogueMarker>& type);
};

/// Holds the timeline while a whole scene is shown.
struct DialogueSceneMarker final : Marker {
    Ref<DialogueSceneAsset> DialogueScene;

    static void Describe(TypeInfo<DialogueSceneMarker>& type);
};

}
