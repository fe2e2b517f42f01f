#pragma once

#include "core/audio/AmbitGuid.h"
#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline kappel {
class KVRLever;
}

namespace vessen::inline game {

/// Marks the collider that cuts stems and bonds.
class KnifeBlade final : public Component {};

/// A rack whose lever calls its knife back.
class KnifeSpawner final : public Component {
public:
    Ref<GameObject> Knife;
    Ref<Transform> Loc_SpawnLocation;
    Ref<KVRLever> Lever;
    AmbitGuid RespawnSound;

    static void Describe(TypeInfo<KnifeSpawner>& type);

private:
    void Awake() override;
    void Respawn();

    ScopedSubscription firstGrab;
};

/// Saves its pose and motion, and which clone holds it, so that a recorded cut still works after loading.
class Knife final : public SavableBehaviour {
public:
    Ref<KnifeSpawner> Spawner;

    static void Describe(TypeInfo<Knife>& type);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void ReturnToClone(int identity, bool rightHand);
};

}
