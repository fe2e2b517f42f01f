/*
 * Moves the player once a destination is known. The coroutine darkens the view, calls
 * TeleportImmediately while it is black, and brightens it again; a direct call moves without a
 * fade. What the hands hold is recorded before the rig jumps and placed after it, and listeners
 * are told last.
 */
#include "core/coroutines/RunningCoroutine.h"
#include "core/hud/GlobalFade.h"
#include "core/travel/TeleportDebugVisuals.h"
#include "core/travel/TeleportTool.h"
#include "engine/physics/Joint.h"
#include "engine/reflect/Guard.h"
#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline core {
namespace {

/// What a hand holds, and where that hand was before the move.
class HeldObject {
public:
    explicit HeldObject(const PlayerHand& holder)
        : hand(holder.GetTransform()), before(TransformHelpers::ToWorldStruct(hand)) {
        const Ref<KVRInteractable> item = holder.GetComponent<KVRHand>()->CurrentlyInteracting;
        if (!item || item->GetComponentInChildren<Joint>())
            return;
        // What is fixed to the room stays there.
        if (const Ref<Rigidbody> own = item->GetRigidbody(); own && own->Constraints().Any())
            return;
        // The body may sit above the item, and then all of it has to move.
        body = item->GetComponentInParent<Rigidbody>();
        carried = body ? body->GetTransform() : item->GetTransform();
    }

    bool IsSameAs(const HeldObject& other) const { return carried == other.carried; }

    void FollowHand() const {
        if (!carried)
            return;
        // It keeps its place in the hand, also when the hand swings round the head in a turn.
        const Quaternion turn = hand.Rotation() * Inverse(before.Rotation);
        // Counts on the item not having moved with the rig. After a half turn, an item at (0, 0,
        // 0.5) from the old hand lies at (0, 0, -0.5) from the new one.
        const Vector3 position = hand.Position() + turn * (carried->Position() - before.Position);
        const Quaternion rotation = turn * carried->Rotation();
        if (body) {
            body->SetPosition(position);
            body->SetRotation(rotation);
        } else {
            carried->SetPose(position, rotation);
        }
    }

private:
    const Transform& hand;
    TransformStruct before;
    Ref<Transform> carried;
    Ref<Rigidbody> body;
};

}

Routine TeleportTool::TeleportCoroutine(TeleportDestination destination) {
    // A copy, as another teleport may make the vector reallocate while this one waits.
    const ModifierLayer<float> fade = fades.emplace_back(GlobalFade::FadeToBlack().AddOverrideLayer(1.0f));
    const float half = TeleportDurationSeconds * 0.5f;
    co_await GlobalFade::AnimateTo(0.0f, half, fade);
    Guard(this, "teleporting", [&] { TeleportImmediately(destination); });
    co_await GlobalFade::AnimateToAndRemove(1.0f, half, fade);
    std::erase(fades, fade);
}

void TeleportTool::OnDisable() {
    // Nothing steps from here on: an arc would hang in the air, and a fade leave the player in the dark.
    CancelTeleporter(leftControl);
    CancelTeleporter(rightControl);
    while (!RunningCoroutines().empty())
        HaltCoroutine(Routine(RunningCoroutines().back()->Enumerator));
    // A halted coroutine never reaches its own erase, so the layers it left are taken off here.
    for (const ModifierLayer<float>& fade : std::exchange(fades, {}))
        GlobalFade::FadeToBlack().RemoveOverrideLayer(fade);
}

void TeleportTool::TeleportImmediately(const TeleportDestination& destination) {
    const HeldObject left(*rig->LeftHand), right(*rig->RightHand);
    MoveRig(destination);
    if (EnableDebugVisuals)
        ShowDebugVisuals(destination.Position);
    left.FollowHand();
    // An object held in both hands would otherwise be moved twice.
    if (!right.IsSameAs(left))
        right.FollowHand();
    TeleportExecuted.Emit(destination);
}

void TeleportTool::MoveRig(const TeleportDestination& destination) {
    Transform& origin = GetTransform();
    const Transform& head = rig->Head->GetTransform();
    // Level part only, so the head keeps its height above the floor. With the rig at zero and the
    // head at (0.3, 1.7, 0.2), a destination of (5, 0, 5) puts the rig at (4.7, 0, 4.8).
    Vector3 offset = ProjectOnPlane(head.Position() - origin.Position(), Axis::Up);
    if (destination.Orientation) {
        const Quaternion turn =
            AngleAxis(DeltaAngle(TeleportDestination::YawOf(head.Forward()), *destination.Orientation), Axis::Up);
        // The head swings round the rig's origin as the rig turns, so its offset must turn too.
        offset = turn * offset;
        origin.SetRotation(origin.Rotation() * turn);
    }
    origin.SetPosition(destination.Position - offset);
}

void TeleportTool::ShowDebugVisuals(const Vector3& target) {
    if (!debugVisuals)
        debugVisuals = Instantiate(DebugVisualsPrefab);
    debugVisuals->UpdatePositions(target, GetTransform().Position(), rig->Head->GetTransform().Position());
}

}
