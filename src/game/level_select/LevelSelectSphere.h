#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "engine/audio/EventInstance.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline utilities {
class MaterialPropertyOverride;
class MaterialPropertyOverrideAsset;
}

namespace vessen::inline game {

class LevelSelectPointer;
class LevelSelectSpot;
class Platform;

/// The console's globe, a spot for each room. It turns by hand, may settle gently on the nearest spot, and turns itself
/// to show one. It saves its rotation and the rooms that are revealed.
class LevelSelectSphere final : public SavableBehaviour {
public:
    static constexpr std::string_view ActivatedPlatformsCountKey = "ActivatedPlatformsCount";

    Ref<GameObject> SpotsParent;
    SpringQuaternion RotationSpring, LockingSpring;
    /// Where a locked spot comes to face.
    Ref<Transform> LockingTarget;
    float LockingDistanceDegrees = 10.0f;
    /// Where a spot that it shows of itself comes to face.
    Ref<Transform> FocusTargetShowTokens;
    Ref<KVRInteractableItem> Globe;
    Ref<Rigidbody> GlobeBody;
    bool UseLocking = false;

    static void Describe(TypeInfo<LevelSelectSphere>& type);

    /// Turns it until the spot faces FocusTargetShowTokens; out of the hands' reach until then.
    void RotateToLevelSpot(const LevelSelectSpot& spot, bool instant);
    bool IsTurning() const { return turning; }
    /// Counts the room as revealed in saves from now on, before its spot has finished rising.
    void Promise(LevelSelectSpot& spot);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    std::vector<Ref<LevelSelectSpot>> ActiveSpots() const;
    /// The globe's rotation in which the spot's holder faces along the orientation.
    Quaternion Placing(const LevelSelectSpot& spot, const Quaternion& orientation) const;
    Quaternion Facing(const Transform& target) const;

    bool turning = false;
    EventInstance moveSound;
    std::vector<Ref<LevelSelectSpot>> promised;
    /// Inactive ones too.
    std::vector<Ref<LevelSelectSpot>> everySpot;
};

/// A light by the lever, lit while the pointer names another room.
class LevelSelectConfirmSphere final : public Component {
public:
    Ref<MaterialPropertyOverrideAsset> HandleLit;
    Ref<LevelSelectPointer> LevelSelect;
    Ref<MaterialPropertyOverride> HandleOverride;

    static void Describe(TypeInfo<LevelSelectConfirmSphere>& type);

private:
    void FixedUpdate() override;

    bool lit = false;
    Ref<LevelSelectSpot> shownSelection;
    Ref<Platform> shownRoom;
};

}
