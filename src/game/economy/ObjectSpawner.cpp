/*
 * Alternates between waiting and counting down in FixedUpdate. While timeLeft is empty, it watches
 * the spawned object; once that is gone or too far from Loc_ToSpawn, the timer starts, the circle
 * shows the time left, and Spawn runs at the end. timeLeft begins at zero, so the first object
 * comes in the first fixed step, without the wait.
 */
#include "game/economy/ObjectSpawner.h"

#include "core/audio/FmodAudio.h"
#include "core/hud/CircleLoading.h"
#include "core/serialization/CoreUtils.h"
#include "engine/scene/Scene.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

VESSEN_REGISTER(ObjectSpawner);

void ObjectSpawner::Describe(TypeInfo<ObjectSpawner>& type) {
    type.Field("ToSpawn", &ObjectSpawner::ToSpawn)
        .Field("LoadingCircle", &ObjectSpawner::LoadingCircle)
        .Field("Loc_ToSpawn", &ObjectSpawner::Loc_ToSpawn)
        .Field("SpawnTime", &ObjectSpawner::SpawnTime)
        .Field("SpawnDistance", &ObjectSpawner::SpawnDistance)
        .Field("SpawnKinematic", &ObjectSpawner::SpawnKinematic)
        .Field("SpawnAudio", &ObjectSpawner::SpawnAudio);
}

void ObjectSpawner::FixedUpdate() {
    if (!timeLeft) {
        if (spawned && Distance(spawned->GetTransform().Position(), Loc_ToSpawn->Position()) <= SpawnDistance)
            return;
        StartSpawnTimer();
    }
    *timeLeft -= Time::FixedDeltaTime();
    LoadingCircle->GetGameObject().SetActive(*timeLeft > 0.0f);
    // With a SpawnTime of 0 the first step already goes below zero, so the division is never
    // reached.
    if (*timeLeft > 0.0f)
        return LoadingCircle->SetProgress(*timeLeft / SpawnTime);
    timeLeft.reset();
    Spawn();
}

void ObjectSpawner::StartSpawnTimer() {
    if (timeLeft)
        return;
    timeLeft = SpawnTime;
    // A grab ends only the parenthood; the kinematic layer stays until this timer starts. It must
    // go before Spawn replaces the reference to the old object.
    if (const ModifierLayer<bool> layer = std::exchange(kinematicLayer, {}); layer && spawned)
        spawned->GetComponent<KVRInteractableItem>()->KinematicState().RemoveOverrideLayer(layer);
}

Subscription ObjectSpawner::WhenTaken(KVRInteractableItem& item, std::function<void()> leave) {
    return item.OnBeginInteraction.Subscribe(this, std::move(leave));
}

void ObjectSpawner::Spawn() {
    spawned = CoreUtils::SpawnPrefab(ToSpawn, Loc_ToSpawn->Position(), Loc_ToSpawn->Rotation());
    if (!SpawnAudio.IsEmpty())
        FmodAudio::PlayOneShot(SpawnAudio, Loc_ToSpawn->Position());
    Scenes::MoveToScene(*spawned, GetGameObject().GetScene());
    if (SpawnKinematic)
        spawned->GetTransform().SetParent(GetTransform());

    const Ref<KVRInteractableItem> item = spawned->GetComponent<KVRInteractableItem>();
    if (!item)
        return;
    if (SpawnKinematic)
        kinematicLayer = item->KinematicState().AddOverrideLayer(true);
    // The listener drops itself after the first take, so later grabs leave the object's parent
    // alone.
    deParentEventListener = WhenTaken(*item, [this, item] {
        item->GetTransform().SetParent(nullptr);
        deParentEventListener = {};
    });
}

}
