/*
 * Lists the fields of both markers on top of those of Marker; DialogueScroller::OnNotify reads
 * them when a timeline reaches one.
 */
#include "game/dialogue/DialogueMarkers.h"

namespace vessen::inline game {

VESSEN_REGISTER(DialogueMarker);
VESSEN_REGISTER(DialogueSceneMarker);

void DialogueMarker::Describe(TypeInfo<DialogueMarker>& type) {
    type.Extends<Marker>().Field("Speaker", &DialogueMarker::Speaker).Field("Text", &DialogueMarker::Text);
}

void DialogueSceneMarker::Describe(TypeInfo<DialogueSceneMarker>& type) {
    type.Extends<Marker>().Field("DialogueScene", &DialogueSceneMarker::DialogueScene);
}

}
