#pragma once

#include "core/audio/AmbitGuid.h"
#include "game/economy/FloorCollisionCallbacks.h"
#include "game/economy/ResourceFlavor.h"

namespace vessen::inline game {

/// Makes a physical object one unit of a kind. An override of Awake must call this class's.
class Resource : public Component, public IHitFloor {
public:
    ResourceFlavor Flavor{};
    bool CanBeBonded = true;
    /// Seeds and medicines survive the floor without it.
    bool ForceDestroyOnFloor = false;
    /// Empty for the usual sound.
    AmbitGuid FloorDestroySound;

    /// For bonding tools to raise.
    Signal<> OnBeginBond;
    /// It was grabbed, or a bond began.
    Signal<> OnManipulate;
    /// For whoever is about to destroy it to raise, so that its holders can let go first.
    Signal<> OnMarkForDestroy;

    static void Describe(TypeInfo<Resource>& type);

    /// Destroys the whole body that it is part of.
    void HitFloor(FloorCollisionCallbacks& floor) override;

protected:
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool IsSeedOrMedicine() const;
};

}
