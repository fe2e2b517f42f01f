#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline utilities {
class FollowTransform;
}

namespace vessen::inline game {

class LevelSelectSphere;
class LevelSelectSpot;
class Platform;

/// The plunger on its cord, which names a room by sticking to its revealed spot. Let go, it springs home.
class LevelSelectPointer final : public SavableBehaviour {
public:
    static constexpr float ReattachPause = 0.2f;  ///< s after a detachment

    Ref<Rigidbody> HandleBody, GlobeBody;
    Ref<game::LevelSelectSphere> LevelSelectSphere;
    Ref<Transform> CordSpot, CordSpotOnPointer;
    /// Their targets are its home.
    SpringVector3 PositionSpring;
    SpringQuaternion RotationSpring;
    /// Empty when it lets go of a spot.
    Signal<Ref<LevelSelectSpot>> OnSelectionChange;
    /// Below this, or further from home than this, it lets go.
    Ref<Transform> TopOfTheTable;
    float MaxDistanceFromHome = 0.3f;  ///< m

    static void Describe(TypeInfo<LevelSelectPointer>& type);
    /// Throws unless exactly one is loaded.
    static LevelSelectPointer& Instance();

    Ref<LevelSelectSpot> CurrentSelection() const;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    void ConnectTo(const Platform& room);
    void Attach(LevelSelectSpot& spot);
    void Detach();

    Ref<KVRInteractableItem> item;
    Ref<FollowTransform> follower;
    Quaternion startRotation;
    float lastDetachTime = -1000.0f;  ///< s
    /// Torn off its spot by the globe's turn, not by a hand: until it is home or in a hand, it sticks to no spot that
    /// it brushes, as only a hand names a room.
    bool homeBound = false;
    float lastDistanceFromHome = 0.0f;
};

}
