/*
 * Plays one sound when the object's KVRSnapSpot reports an attach and another on a detach.
 */
#include "prototype/toys/SnappingSpot.h"

#include "core/audio/FmodAudio.h"
#include "kappel/controls/Snapping.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(SnappingSpot);

void SnappingSpot::Awake() {
    const Ref<KVRSnapSpot> spot = GetComponent<KVRSnapSpot>();
    // The position is read as the event fires, so a moved spot sounds where it is then.
    spot->OnAttach.Subscribe(
        this, [this] { FmodAudio::PlayOneShot(FmodEvents::Misc_SnapSpot_Place, GetTransform().Position()); });
    spot->OnDetach.Subscribe(
        this, [this] { FmodAudio::PlayOneShot(FmodEvents::Misc_SnapSpot_Remove, GetTransform().Position()); });
}

}
