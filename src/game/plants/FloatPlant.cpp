/*
 * Keeps a fruit growing on the plant and lets it go when it is touched. A fixed step spawns a
 * fruit if there is none, and Ripen makes it solid, bondable and grabbable once Grow reports that
 * it is done. A detachment may begin with the resource's signal or with the fruit itself; both end
 * in OnDetachFruit, which empties floatFruit so that the next step spawns another.
 */
#include "game/plants/FloatPlant.h"

#include "core/audio/FmodAudio.h"
#include "core/serialization/CoreUtils.h"
#include "game/economy/Resource.h"
#include "game/plants/FloatFruit.h"

namespace vessen::inline game {

VESSEN_REGISTER(FloatPlant);

// Running before the fruit means that one ripened in this step can answer hands in the same step.
void FloatPlant::Describe(TypeInfo<FloatPlant>& type) {
    type.Extends<GrowthPlant>()
        .Method("ResetFruit", &FloatPlant::ResetFruit)
        .ExecuteAfter<KVRHand>()
        .ExecuteBefore<FloatFruit>();
}

void FloatPlant::OnPlant() {
    FmodAudio::PlayOneShot(FmodEvents::Plants_PluckPlant_GrowIn, GetTransform().Position());
}

void FloatPlant::FixedUpdate() {
    if (!floatFruit)
        SpawnFruit();
    if (Grow())
        Ripen();
}

void FloatPlant::ResetFruit() {
    if (floatFruit && floatFruit->AttachedPlant == this) {
        // Dropped first, so that a signal raised during the destruction cannot end in
        // OnDetachFruit.
        onManipulate = {};
        Destroy(floatFruit->GetGameObject());
    }
    floatFruit = nullptr;
    SpawnFruit();
}

void FloatPlant::SpawnFruit() {
    growthFrames = 0;
    const Vector3 position = FruitPosition->Position();
    // Spawned disabled so that its colliders are triggers before it becomes active and can bump
    // into anything.
    const Ref<GameObject> spawned =
        CoreUtils::SpawnPrefab(FruitToSpawn, position, {}, {.Parent = GetTransform(), .SpawnDisabled = true});
    FmodAudio::PlayOneShot(FmodEvents::Plants_FloatPlant_ReGrow, position);
    floatFruit = spawned->GetComponent<FloatFruit>();
    for (const Ref<Collider>& collider : floatFruit->Colliders)
        collider->SetTrigger(true);
    spawned->SetActive(true);

    Hang(*spawned, Hold::Weightless);
    ShrinkScaleRoot();
    // Hands may not drag away what has not come loose.
    fruit->CanBeGrabbed = false;
    floatFruit->AttachedPlant = this;
    if (const Ref<Resource> resource = spawned->GetComponent<Resource>())
        onManipulate = resource->OnManipulate.Subscribe(this, [this] {
            if (!growing)
                OnDetachFruit();
        });
}

void FloatPlant::Ripen() {
    for (const Ref<Collider>& collider : floatFruit->Colliders)
        collider->SetTrigger(false);
    SetBondable(true);
    fruit->CanBeGrabbed = true;
}

void FloatPlant::OnDetachFruit() {
    // Makes a second report of the same detachment harmless.
    if (!floatFruit)
        return;
    onManipulate = {};
    floatFruit->AttachedPlant = nullptr;
    FmodAudio::PlayOneShot(FmodEvents::Plants_PluckPlant_FruitPluck, floatFruit->GetTransform().Position());
    scaleRoot->SetLocalScale(Vector3(1.0f));
    floatFruit->StartIdleTimer();
    LetGo();
    floatFruit = nullptr;
}

}
