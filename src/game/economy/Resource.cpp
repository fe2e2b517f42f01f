/*
 * Raises OnManipulate for a bond or a grab, and destroys the object when it lands where it can't
 * survive. HitFloor takes the whole body, while touching a PlanterSpot takes just this object.
 */
#include "game/economy/Resource.h"

#include "core/audio/FmodAudio.h"
#include "engine/physics/Collision.h"
#include "game/economy/ResourceHelpers.h"
#include "game/plants/PlanterSpot.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

VESSEN_REGISTER(Resource);

void Resource::Describe(TypeInfo<Resource>& type) {
    type.Field("Flavor", &Resource::Flavor)
        .Field("CanBeBonded", &Resource::CanBeBonded)
        .Field("ForceDestroyOnFloor", &Resource::ForceDestroyOnFloor)
        .Field("FloorDestroySound", &Resource::FloorDestroySound);
}

void Resource::Awake() {
    const auto manipulate = [this] { OnManipulate.Emit(); };
    OnBeginBond.Subscribe(this, manipulate);
    // Without this component, bonding alone raises OnManipulate.
    if (const Ref<KVRInteractableItem> item = GetComponent<KVRInteractableItem>())
        item->OnBeginInteraction.Subscribe(this, manipulate);
}

bool Resource::IsSeedOrMedicine() const {
    return ResourceHelpers::IsSeed(Flavor) || ResourceHelpers::IsMedicine(Flavor);
}

void Resource::HitFloor(FloorCollisionCallbacks& floor) {
    // Once marked, a further hit does nothing, so the sound isn't repeated.
    if (IsMarkedForDestruction() || (IsSeedOrMedicine() && !ForceDestroyOnFloor))
        return;
    Destroy(GetComponentInParent<Rigidbody>()->GetGameObject());
    if (!floor.PlaySoundOnResourceDestroy)
        return;
    if (FloorDestroySound.IsEmpty())
        FmodAudio::PlayOneShot(FmodEvents::Utilities_ObjectDestroyedOnGround);
    else
        FmodAudio::PlayOneShot(FloorDestroySound);
}

void Resource::OnCollisionEnter(const Collision& collision) {
    // Seeds and medicines may touch a planter spot; ForceDestroyOnFloor has no say here.
    if (!IsSeedOrMedicine() && collision.OtherCollider->GetComponent<PlanterSpot>())
        Destroy(GetGameObject());
}

}
