#pragma once

#include "core/audio/AmbitGuid.h"
#include "engine/scene/Component.h"
#include "utilities/general/ModifierStack.h"

namespace vessen::inline core {
class CircleLoading;
}

namespace vessen::inline game {

/// Keeps one fresh object waiting, and makes another a while after that was taken.
class ObjectSpawner final : public Component {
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

private:
    void FixedUpdate() override;
    void StartTimer();
    void Spawn();

    /// s; none while an object waits.
    std::optional<float> timeLeft = 0.0f;
    Ref<GameObject> spawned;
    ModifierLayer<bool> kinematicLayer;
    ScopedSubscription deParentEventListener;
};

}
