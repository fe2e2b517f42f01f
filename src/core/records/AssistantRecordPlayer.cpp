/*
 * Catches a record that enters the snap spot, holds and spins it by forces, and shows its clones
 * until it leaves. The snap spot's handlers set and clear Record, the one record held at a time,
 * and each fixed step acts on it. The object's own trigger callbacks keep a list of nearby
 * records, which serves only to decide whether the arms open. Disabling the record player sends
 * the clones away without letting go of the record.
 */
#include "core/records/AssistantRecordPlayer.h"

#include "core/audio/FmodAudio.h"
#include "core/records/AssistantRecord.h"
#include "engine/physics/Physics.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "kappel/hands/KVRPlayer.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline core {
namespace {

constexpr float ArmSpeed = 0.1f;  // m/s
/// A snapped record aims to reach its place in so many steps.
constexpr float ClosingSteps = 3.0f;

// Going through the rigidbody lets any collider of a record lead to the same record. The result is
// null for a collider without a body or on some other body.
Ref<AssistantRecord> RecordOnBodyOf(const Collider& collider) {
    const Ref<Rigidbody> body = collider.AttachedRigidbody();
    return body ? body->GetComponent<AssistantRecord>() : nullptr;
}

void MoveArm(Transform& arm, float targetZ) {
    const Vector3& at = arm.LocalPosition();
    // MoveTowards lands exactly on the target, so the comparison ends the movement. At 0.1 m/s and
    // steps of 0.02 s an arm travels at most 2 mm a step.
    if (at.z != targetZ)
        arm.SetLocalPosition({at.x, at.y, MoveTowards(at.z, targetZ, ArmSpeed * Time::FixedDeltaTime())});
}

}

VESSEN_REGISTER(AssistantRecordPlayer);

void AssistantRecordPlayer::Describe(TypeInfo<AssistantRecordPlayer>& type) {
    type.Field("SnapSpotTrigger", &AssistantRecordPlayer::SnapSpotTrigger)
        .Field("SnappedRecordEaseFactor", &AssistantRecordPlayer::SnappedRecordEaseFactor)
        .Field("TargetSpinVelocity", &AssistantRecordPlayer::TargetSpinVelocity)
        .Field("Loc_SnapRecord", &AssistantRecordPlayer::Loc_SnapRecord)
        .Field("LeftArmTransform", &AssistantRecordPlayer::LeftArmTransform)
        .Field("RightArmTransform", &AssistantRecordPlayer::RightArmTransform)
        .Field("HoverTrigger", &AssistantRecordPlayer::HoverTrigger)
        .Field("SpindleColliderL", &AssistantRecordPlayer::SpindleColliderL)
        .Field("SpindleColliderR", &AssistantRecordPlayer::SpindleColliderR)
        .Field("ArmOpenDistance", &AssistantRecordPlayer::ArmOpenDistance)
        .Field("OnEngageEvent", &AssistantRecordPlayer::OnEngageEvent)
        .Field("OnDisengageEvent", &AssistantRecordPlayer::OnDisengageEvent);
}

void AssistantRecordPlayer::Awake() {
    // Wherever the arms stand at this point counts as closed; the opening is measured from here.
    leftArmInitialZ = LeftArmTransform->LocalPosition().z;
    rightArmInitialZ = RightArmTransform->LocalPosition().z;
    TriggerStreams& snapSpot = TriggerStreams::Of(*SnapSpotTrigger);
    snapSpot.OnEnter.Subscribe(this, [this](Ref<Collider> other) { OnSnapSpotEnter(*other); });
    snapSpot.OnExit.Subscribe(this, [this](Ref<Collider> other) { OnSnapSpotExit(*other); });
}

void AssistantRecordPlayer::OnEnable() {
    // A record that stayed held while this was disabled gets its clones back.
    if (Record)
        Record->Engage();
}

void AssistantRecordPlayer::OnDisable() {
    if (Record)
        Record->Disengage();
}

void AssistantRecordPlayer::FixedUpdate() {
    if (Record)
        HoldAndSpin(*Record->Item().GetRigidbody());
    const float opening = IsOfferedRecord() ? ArmOpenDistance : 0.0f;
    MoveArm(*LeftArmTransform, leftArmInitialZ - opening);
    MoveArm(*RightArmTransform, rightArmInitialZ + opening);
}

void AssistantRecordPlayer::HoldAndSpin(Rigidbody& record) const {
    // The speed that would cover the remaining gap in three steps: 0.03 m away with a step of 0.02
    // s gives 0.03 / 0.02 / 3 = 0.5 m/s. The gap is measured afresh each step, so the approach
    // slows as it shrinks.
    const Vector3 closing = (Loc_SnapRecord->Position() - record.Position()) / Time::FixedDeltaTime() / ClosingSteps;
    // Adds only a share of the difference from the present velocity, and VelocityChange leaves the
    // mass out of it. A factor of 1 would make up the whole difference at once.
    record.AddForce(SnappedRecordEaseFactor * (closing - record.Velocity()), ForceMode::VelocityChange);
    const Vector3 axle = record.GetTransform().Forward();
    // The sign makes up for a record put on the other way round: axle and sign flip together, so
    // it turns the same way whichever face is in front.
    const Vector3 spin = TargetSpinVelocity * axle * Sign(Dot(axle, Loc_SnapRecord->Forward()));
    // Only the turning about the axle is corrected here; wobble is left to the record's own
    // damping and alignment.
    record.AddTorque(SnappedRecordEaseFactor * (spin - Project(record.AngularVelocity(), axle)),
                     ForceMode::VelocityChange);
}

bool AssistantRecordPlayer::IsOfferedRecord() {
    // Records destroyed while in reach are dropped first, because the search below dereferences
    // each entry.
    std::erase_if(nearbyRecords, [](Ref<AssistantRecord> record) { return !record; });
    return std::ranges::any_of(nearbyRecords, [](Ref<AssistantRecord> record) {
        const Ref<KVRHand> hand = record->Item().AttachedHand();
        // The arms open only for a record in the hand of a rig marked IsReal.
        return hand && hand->Player->GetComponent<PlayerRig>()->IsReal;
    });
}

void AssistantRecordPlayer::OnTriggerEnter(Collider& other) {
    // Several colliders of one record may enter, but the record is listed once.
    if (const Ref<AssistantRecord> record = RecordOnBodyOf(other);
        record && std::ranges::count(nearbyRecords, record) == 0)
        nearbyRecords.push_back(record);
}

void AssistantRecordPlayer::OnTriggerExit(Collider& other) {
    std::erase(nearbyRecords, RecordOnBodyOf(other));
}

void AssistantRecordPlayer::OnSnapSpotEnter(const Collider& other) {
    // The assignment runs only while nothing is held, so a second record, or another collider of
    // the held one, changes nothing. A collider without a record leaves Record null.
    if (Record || !(Record = other.GetComponentInParent<AssistantRecord>()))
        return;
    SetHeld(true);
    // Otherwise enabling it does, and the clones must not come twice.
    if (IsActiveAndEnabled())
        Record->Engage();
    FmodAudio::PlayOneShot(OnEngageEvent, GetTransform().Position());
}

void AssistantRecordPlayer::OnSnapSpotExit(const Collider& other) {
    // Another record brushing past the snap spot does not release the held one.
    if (!Record || other.GetComponentInParent<AssistantRecord>() != Record)
        return;
    Record->Disengage();
    // SetHeld works on Record, so this has to come before the pointer is cleared.
    SetHeld(false);
    Record = nullptr;
    FmodAudio::PlayOneShot(OnDisengageEvent, GetTransform().Position());
}

void AssistantRecordPlayer::SetHeld(bool held) const {
    // While held, the record may pass through both spindles, and gravity is off so that it does
    // not drag against the holding force. Letting go restores both.
    for (const Ref<Collider>& spindle : {SpindleColliderL, SpindleColliderR})
        Physics::IgnoreCollision(*Record->RigidCollider, *spindle, held);
    Record->Item().GetRigidbody()->SetUseGravity(!held);
}

}
