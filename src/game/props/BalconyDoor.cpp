/*
 * A door on a spring joint whose rest point and stiffness are rewritten on each physics step from
 * one flag, so opening it means setting the flag and letting the spring do the moving. FixedUpdate
 * sets that flag on a long enough pull or an active toll. The lock has no field of its own: it is
 * the grabbable item's own setting, read back when the door is saved.
 */
#include "game/props/BalconyDoor.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "engine/physics/Joint.h"
#include "game/economy/TollBoothDescriptor.h"
#include "game/economy/TollBoothManager.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/numbers/AmbitMath.h"

namespace vessen::inline game {

VESSEN_REGISTER(BalconyDoor);

void BalconyDoor::Describe(TypeInfo<BalconyDoor>& type) {
    type.Extends<SavableBehaviour>()
        .Field("OpenDoorToll", &BalconyDoor::OpenDoorToll)
        .Field("Loc_OpenedAnchor", &BalconyDoor::Loc_OpenedAnchor)
        .Field("Loc_ClosedAnchor", &BalconyDoor::Loc_ClosedAnchor)
        .Method("SetLocked", &BalconyDoor::SetLocked);
}

void BalconyDoor::Awake() {
    SavableBehaviour::Awake();
    spring = GetComponent<SpringJoint>();
    item = GetComponent<KVRInteractableItem>();
    // A door starts open and stays so until SetOpened or a restored save says otherwise.
    opened = true;
}

void BalconyDoor::SetLocked(bool locked) {
    if (locked)
        item->DetachAllHands();
    item->SetCanBeGrabbed(!locked);
}

bool BalconyDoor::IsLocked() const {
    return !item->CanBeGrabbed;
}

Vector3 BalconyDoor::AnchorPosition() const {
    return GetTransform().TransformPoint(spring->Anchor());
}

void BalconyDoor::Open() {
    opened = true;
    item->SetCanBeGrabbed(false);
    item->DetachAllHands();
    FmodAudio::PlayOneShot(FmodEvents::Platforms_Tutorial_DoorOpen, Loc_OpenedAnchor->Position());
}

void BalconyDoor::FixedUpdate() {
    // The door must be in a hand, so one that merely swings this far stays closed. Height is left
    // out: an anchor 0.2 m off in x and 0.2 m in z is 0.28 m away and stays closed, while 0.25 and
    // 0.2 make 0.32 m and open it.
    if (!opened && item->IsGrabbed() &&
        AmbitMath::DistanceAlongFloor(AnchorPosition(), Loc_ClosedAnchor->Position()) > OpenDistance)
        Open();

    // This follows the pull check, so a door pulled open in this step already gets the open anchor
    // and the softer spring. One opened by its toll below gets them a step later.
    spring->SetConnectedAnchor((opened ? Loc_OpenedAnchor : Loc_ClosedAnchor)->Position());
    spring->SetSpring(opened ? OpenedStiffness : ClosedStiffness);

    // The toll does not go through Open, so the door opens without the sound.
    if (!opened && OpenDoorToll && TollBoothManager::Instance().TollActive(*OpenDoorToll)) {
        opened = true;
        SetLocked(true);
    }
}

void BalconyDoor::Save(SaveState& state) {
    SavableBehaviour::Save(state);
    state.Put("Opened", opened);
    state.Put("Locked", IsLocked());
}

void BalconyDoor::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    // Only the flag changes here; the next FixedUpdate points the spring at the matching anchor.
    state.GetInto("Opened", opened);
    // Kept so that a door shut behind the player stays shut until its toll is bought, not only until a reload.
    bool locked = false;
    if (state.GetInto("Locked", locked))
        SetLocked(locked);
}

}
