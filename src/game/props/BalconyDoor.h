#pragma once

#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline engine {
class SpringJoint;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {

class TollBoothDescriptor;

/// One of the glazed doors to the balcony, on a hinge and a spring. A closed door opens when a hand pulls it far enough
/// from its closed place, or when its toll is bought; an open one swings to its open place and is no longer taken.
class BalconyDoor final : public SavableBehaviour {
public:
    static constexpr float OpenDistance = 0.3f;  ///< m along the floor, from the closed place
    static constexpr float OpenedStiffness = 400.0f, ClosedStiffness = 1400.0f;  ///< N/m

    Ref<TollBoothDescriptor> OpenDoorToll;
    /// Where the spring pulls the door's anchor when open and when closed; not below the door, which moves.
    Ref<Transform> Loc_OpenedAnchor, Loc_ClosedAnchor;

    static void Describe(TypeInfo<BalconyDoor>& type);

    bool IsOpen() const { return opened; }
    /// Only the tutorial closes a door, from outside.
    void SetOpened(bool value) { opened = value; }
    /// A locked door drops out of every hand and cannot be taken.
    void SetLocked(bool locked);
    bool IsLocked() const;
    /// The point of the door that the spring pulls, in the world.
    Vector3 AnchorPosition() const;

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void Open();

    bool opened = true;
    Ref<SpringJoint> spring;
    Ref<KVRInteractableItem> item;
};

}
