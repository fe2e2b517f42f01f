#pragma once

#include "core/audio/AmbitGuid.h"
#include "engine/physics/Collider.h"

namespace vessen::inline core {

class AssistantRecord;

/// Takes a record between two arms and spins it, which brings out the record's clones.
class AssistantRecordPlayer final : public Component {
public:
    /// On an object of its own.
    Ref<CapsuleCollider> SnapSpotTrigger;
    /// The share of a snapped record's errors in velocity and spin that a step corrects.
    float SnappedRecordEaseFactor = 0.25f;
    float TargetSpinVelocity = 0.5f;  ///< rad/s
    Ref<Transform> Loc_SnapRecord;
    /// They open along their local z.
    Ref<Transform> LeftArmTransform, RightArmTransform;
    /// On this object: inside it a held record is turned into line.
    Ref<SphereCollider> HoverTrigger;
    /// A snapped record passes through them.
    Ref<Collider> SpindleColliderL, SpindleColliderR;
    float ArmOpenDistance = 0.0f;  ///< m
    AmbitGuid OnEngageEvent, OnDisengageEvent;
    /// The snapped one.
    Ref<AssistantRecord> Record;

    static void Describe(TypeInfo<AssistantRecordPlayer>& type);

private:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void OnSnapSpotEnter(const Collider& other);
    void OnSnapSpotExit(const Collider& other);
    void SetHeld(bool held) const;
    void HoldAndSpin(Rigidbody& record) const;
    bool IsOfferedRecord();

    std::vector<Ref<AssistantRecord>> nearbyRecords;
    float leftArmInitialZ = 0.0f, rightArmInitialZ = 0.0f;
};

}
