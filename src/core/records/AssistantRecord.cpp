/*
 * Makes a disc that a record player can draw into line and that carries its own set of clones.
 * Awake creates a root for the clones and converts the authored asset; trigger contacts note the
 * record player close by, and each fixed step damps and aligns the disc while the pull applies.
 * Engage creates the clones and Disengage sends them off, and both can be called repeatedly as the
 * record player is switched on and off.
 */
#include "core/records/AssistantRecord.h"

#include "core/assistants/AssistantTransitionController.h"
#include "core/records/AssistantRecordPlayer.h"
#include "engine/physics/Collision.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline core {
namespace {

constexpr float PulledDrag = 10.0f, PulledAngularDrag = 20.0f;  // 1/s
constexpr float LiningUpTorque = 0.3f;                          // N m for each degree, at the record player's middle

}

VESSEN_REGISTER(AssistantRecord);

void AssistantRecord::Describe(TypeInfo<AssistantRecord>& type) {
    type.Extends<SavableBehaviour>()
        .Field("AuthoredRecordingAsset", &AssistantRecord::AuthoredRecordingAsset)
        .Field("RigidCollider", &AssistantRecord::RigidCollider);
}

void AssistantRecord::Awake() {
    SavableBehaviour::Awake();
    Context->AssistantRoot = GameObject::Create(fmt::format("AssistantRoot ({})", Name()))->GetTransform();
    item = GetComponent<KVRInteractableItem>();
    // Contacts with anything that belongs to a record player are filtered out, so a record
    // settling into place makes no collision sound.
    item->CollisionSoundFilter = [](const Collision& collision) {
        return !collision.OtherCollider->GetComponentInParent<AssistantRecordPlayer>();
    };
    // A record without an asset, or without one for the current device, leaves the set empty, and
    // Engage then does nothing.
    if (const Ref<AssistantSetAsset> asset =
            AuthoredRecordingAsset ? AuthoredRecordingAsset->AssetForCurrentDevice() : nullptr)
        authoredAssistantSet = asset->ToAssistantSet();
}

void AssistantRecord::OnDestroy() {
    SavableBehaviour::OnDestroy();
    // Engage may have moved the root under a room, which can take it along when it goes, so it is
    // tested first.
    if (Context->AssistantRoot)
        Destroy(Context->AssistantRoot->GetGameObject());
}

KVRInteractableItem& AssistantRecord::Item() const {
    return *item;
}

void AssistantRecord::FixedUpdate() {
    // Near a record player, a record is pulled while a hand holds it or once it has snapped in.
    // One that merely lies within reach is left alone.
    const bool pulled = nearbyPlayer && (item->IsGrabbed() || nearbyPlayer->Record == this);
    // Applied on every step, so drag or grab movement set elsewhere lasts only until the next one.
    SetPulling(pulled);
    if (pulled)
        LineUpWith(*nearbyPlayer);
}

void AssistantRecord::SetPulling(bool pulling) {
    item->GrabMovement =
        pulling ? KVRInteractableItem::GrabMovementType::Force : KVRInteractableItem::GrabMovementType::Velocity;
    Rigidbody& body = *item->GetRigidbody();
    body.SetDrag(pulling ? PulledDrag : 0.0f);
    body.SetAngularDrag(pulling ? PulledAngularDrag : 0.0f);
}

void AssistantRecord::LineUpWith(const AssistantRecordPlayer& player) {
    const Transform& snap = *player.Loc_SnapRecord;
    // Either face will do.
    const Vector3 forward = GetTransform().Forward(), axis = Normalized(Project(forward, snap.Forward()));
    // Farness runs from 0 at the snap point to 1 at the hover trigger's radius. With a radius of
    // 0.4 m, a record 0.1 m away has a farness of 0.25; at 10 degrees off, the torque is 0.75 * 10
    // * 0.3 = 2.25 N m.
    const float farness = NumUtils::MapValueToUnit(Distance(GetTransform().Position(), snap.Position()), 0.0f,
                                                   player.HoverTrigger->Radius(), true);
    item->GetRigidbody()->AddTorque(Normalized(Cross(forward, axis)) *
                                    ((1.0f - farness) * Angle(forward, axis) * LiningUpTorque));
}

void AssistantRecord::OnTriggerEnter(Collider& other) {
    // Looks on the collider's own object only, unlike the sound filter, which also searches the
    // parents.
    if (const Ref<AssistantRecordPlayer> player = other.GetComponent<AssistantRecordPlayer>())
        nearbyPlayer = player;
}

void AssistantRecord::OnTriggerExit(Collider& other) {
    const Ref<AssistantRecordPlayer> player = other.GetComponent<AssistantRecordPlayer>();
    if (!player)
        return;
    if (nearbyPlayer && nearbyPlayer != player)
        Log::Error("(AssistantRecord) AssistantRecord cannot overlap two different players at the same time!");
    SetPulling(false);
    nearbyPlayer = nullptr;
}

void AssistantRecord::Engage() {
    if (!authoredAssistantSet)
        return;
    // Keeping the local pose places the clones relative to the room's root. Outside a room the
    // root stays where it is.
    if (const Ref<IAssistantsRootOwner> room = GetComponentInParent<IAssistantsRootOwner>())
        Context->AssistantRoot->SetParent(room->AssistantsRoot(), Keep::LocalPose);
    Context->CreateAssistants(*authoredAssistantSet, true);
}

void AssistantRecord::Disengage() {
    // The root may have gone first, with its room.
    if (!Context->AssistantRoot)
        return;
    // Clones already on their way out are skipped, so that their effect is not started twice. Each
    // object is destroyed only when its effect calls back.
    for (const Ref<Assistant>& clone : Context->EnumerateAssistants())
        if (!clone->TransitionController->IsTransitioningOut)
            clone->TransitionController->StartTransitionOutEffect(
                [object = Ref<GameObject>(clone->GetGameObject())] { Destroy(object); });
}

void AssistantRecord::Save(SaveState& state) {
    SavableBehaviour::Save(state);
    state.Put("Position", GetTransform().Position());
    state.Put("Rotation", GetTransform().Rotation());
}

void AssistantRecord::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    // A value missing from the saved state leaves that part of the pose as it is.
    if (Vector3 position; state.GetInto("Position", position))
        GetTransform().SetPosition(position);
    if (Quaternion rotation; state.GetInto("Rotation", rotation))
        GetTransform().SetRotation(rotation);
}

}
