/*
 * In each fixed step, a gripping hand that is not interacting searches a widening row of capsules
 * ahead of it, and the target found is stored and lit. A trigger press seen in that step acts on
 * the stored target, so the search has to come before the summon. The summon gives the body the
 * one change of velocity that carries it to the hand's present position in FlightTimeSeconds.
 * Releasing the grip or starting an interaction clears the target.
 */
#include "core/travel/SummonGesture.h"

#include "core/assistants/CloningTool.h"
#include "core/audio/FmodAudio.h"
#include "core/player/XRRigInputState.h"
#include "core/travel/SummonTarget.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "kappel/hands/KVRHand.h"

namespace vessen::inline core {
namespace {

constexpr size_t MostColliders = 16;
constexpr float Tumble = 2.0f;  // rad/s

// An empty material takes the highlight off again; an empty target or renderer is passed over.
void Redraw(Ref<SummonTarget> target, Ref<Material> material) {
    if (target)
        for (const Ref<MeshRenderer>& renderer : target->Renderers)
            if (renderer)
                renderer->RedrawMaterial = material;
}

}

VESSEN_REGISTER(SummonGesture);

void SummonGesture::Describe(TypeInfo<SummonGesture>& type) {
    type.Field("FlightTimeSeconds", &SummonGesture::FlightTimeSeconds)
        .Field("MaxCastDistance", &SummonGesture::MaxCastDistance)
        .Field("MinCastDistance", &SummonGesture::MinCastDistance)
        .Field("CastSpread", &SummonGesture::CastSpread)
        .Field("CastSegments", &SummonGesture::CastSegments)
        .Field("Hand", &SummonGesture::Hand)
        .Field("TargetMaterial", &SummonGesture::TargetMaterial);
    // A grip that takes something is no gesture.
    type.ExecuteAfter<KVRHand>();
}

void SummonGesture::FixedUpdate() {
    const XRRigInputState* input = Hand->Rig->XRInput();
    if (!input)
        return;
    const XRControllerInputs& inputs = input->GetInputsForHand(Hand->AssociatedHand);
    const ButtonControl* grip = inputs.GripPressed.Get();
    if (!grip || !grip->IsPressed() || Hand->GetComponent<KVRHand>()->IsInteracting()) {
        Highlight(nullptr);
        return;
    }
    Highlight(CastForTarget());
    triggerButtonWatcher.Step(inputs.TriggerPressed.Get());
    if (triggerButtonWatcher.WasPressedThisFrame())
        SummonCurrentTarget();
}

void SummonGesture::Highlight(Ref<SummonTarget> target) {
    // Set anew in every step, since the other hand may just have left the same target.
    Redraw(std::exchange(currentTargetObject, target), nullptr);
    // Has to follow the clearing: when the target stays the same, the line above has just taken
    // its highlight off.
    Redraw(target, TargetMaterial);
}

Ref<SummonTarget> SummonGesture::CastForTarget() {
    const Vector3 origin = Hand->GetTransform().Position(), forward = Hand->GetTransform().Forward();
    // Goes from near to far and stops at the first segment with a usable target, so a nearer one
    // wins over a better aligned one further out. With 3 m in 4 segments, the second runs from
    // 0.75 m to 1.5 m with a radius of 1.5 * 0.2 = 0.3 m.
    for (int segment = 0; segment < CastSegments; ++segment) {
        const float length = MaxCastDistance / static_cast<float>(CastSegments);
        const float near = length * static_cast<float>(segment), far = near + length;
        Physics::OverlapCapsule(origin + forward * near, origin + forward * far, far * CastSpread, overlapColliders,
                                {.Mask = LayerMask::Of(TargetLayer)});
        if (overlapColliders.size() >= MostColliders) {
            Log::Warning("(SummonGesture) OverlapCapsule encountered maximum collider count.");
            overlapColliders.resize(MostColliders);
        }
        if (const Ref<SummonTarget> target = BestOverlapped())
            return target;
    }
    return nullptr;
}

Ref<SummonTarget> SummonGesture::BestOverlapped() const {
    Ref<SummonTarget> best;
    float bestScore = Infinity;
    for (const Ref<Collider>& collider : overlapColliders) {
        const Ref<SummonTarget> target = collider->GetComponentInParent<SummonTarget>();
        if (!target)
            continue;
        const Vector3 way = target->GetTransform().Position() - Hand->GetTransform().Position();
        // The cross product with the unit forward is as long as the target's distance from the
        // aiming line. A target 2 m ahead and 0.3 m aside scores 0.09, and the lowest score wins.
        const float distanceSquared = LengthSquared(way),
                    score = LengthSquared(Cross(way, Hand->GetTransform().Forward()));
        // The limits apply to the target's own position, so one whose collider reaches into a
        // capsule can still be too near or too far. On equal scores the later collider wins.
        if (distanceSquared > MinCastDistance * MinCastDistance &&
            distanceSquared <= MaxCastDistance * MaxCastDistance && score <= bestScore) {
            best = target;
            bestScore = score;
        }
    }
    return best;
}

void SummonGesture::SummonCurrentTarget() {
    const Ref<SummonTarget> target = currentTargetObject;
    if (!target) {
        Log::Info("(SummonGesture) No target found near raycast");
    } else if (const Ref<CloningTool> tool = Hand->Rig->GetComponent<CloningTool>(); tool && tool->IsRecording()) {
        SummonWhileCloning.Emit();
    } else {
        // Listeners run before the body's velocity is read, so motion that they give it is
        // cancelled along with the rest.
        target->OnSummon.Emit();
        SummonObject(*target->Body());
    }
}

void SummonGesture::SummonObject(Rigidbody& body) const {
    const Vector3 center = body.WorldCenterOfMass();
    // Solves hand = center + v * t + g * t * t / 2 for v, then subtracts the present velocity to
    // leave the change. For a resting body 2 m away at hand height, with t = 1 s and gravity of
    // 9.81 m/s² downward, that is 2 m/s towards the hand and 4.905 m/s up. The flight time must
    // not be zero.
    const Vector3 change = (Hand->GetTransform().Position() - center) / FlightTimeSeconds -
                           FlightTimeSeconds * (Physics::Gravity() * 0.5f) - body.Velocity();
    Log::Info("(SummonGesture) Summoning object: {} with velocity change: {}", body.Name(), change);
    body.AddForce(change, ForceMode::VelocityChange);
    body.AddTorque(Normalized(change) * Tumble, ForceMode::VelocityChange);
    FmodAudio::PlayOneShot(FmodEvents::Player_ObjectAttract, center);
}

}
