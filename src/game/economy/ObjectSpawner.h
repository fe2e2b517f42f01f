#pragma once

#include "core/audio/AmbitGuid.h"
#include "engine/scene/Component.h"
#include "utilities/general/ModifierStack.h"

namespace vessen::inline core {
class CircleLoading;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {

/// Keeps one fresh object waiting, and makes another a while after that was taken.
class ObjectSpawner : public Component {
public:
    Ref<GameObject> ToSpawn;
    Ref<CircleLoading> LoadingCircle;
    Ref<Transform> Loc_ToSpawn;
    float SpawnTime = 0.0f;       ///< s
    float SpawnDistance = 0.25f;  ///< m: further away, the object counts as taken
    /// The object floats in place until it is taken.
    bool SpawnKinematic = false;
    AmbitGuid SpawnAudio;

    static void Describe(TypeInfo<ObjectSpawner>& type);

    void Spawn();
    /// Unless it runs already.
    void StartSpawnTimer();

protected:
    /// Has `leave` called when the new item stops being the spawner's child: here, when a hand takes it.
    virtual Subscription WhenTaken(KVRInteractableItem& item, std::function<void()> leave);

private:
    void FixedUpdate() override;

    /// s; none while an object waits.
    std::optional<float> timeLeft = 0.0f;
    Ref<GameObject> spawned;
    ModifierLayer<bool> kinematicLayer;
    ScopedSubscription deParentEventListener;
};

}
