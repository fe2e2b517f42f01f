/*
 * Keeps a solid body at the pose of its tracked hand. Initialize binds it to the hand and must run
 * before anything else here, as the other methods read Hand and body; after that, On and Off
 * switch the object, and FixedUpdate moves it in each step while it is on.
 */
#include "kappel/hands/KVRPhysicalController.h"

#include "engine/render/Renderer.h"
#include "kappel/hands/KVRHelpers.h"
#include "kappel/hands/KVRPlayer.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRPhysicalController);

void KVRPhysicalController::Describe(TypeInfo<KVRPhysicalController>& type) {
    // The hand goes first, so that the pose copied here is the one it has in this step.
    type.ExecuteAfter<KVRHand>();
}

void KVRPhysicalController::Initialize(KVRHand& trackingHand, bool initialState) {
    Hand = trackingHand;
    body = GetComponent<Rigidbody>();
    // Lifts the physics engine's cap on spin, which would otherwise hold back fast turns.
    body->SetMaxAngularVelocity(std::numeric_limits<float>::max());
    if (Hand->Player->AutomaticallySetControllerTransparency)
        for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>())
            KVRHelpers::SetOpaque(renderer->OwnMaterial());
    initialState ? On() : Off();
}

void KVRPhysicalController::On() {
    // The pose is set before the object is activated, so the solid hand does not appear where it
    // was last switched off.
    GetTransform().SetPose(Hand->GetTransform().Position(), Hand->GetTransform().Rotation());
    body->SetVelocity({});
    body->SetAngularVelocity({});
    GetGameObject().SetActive(true);
    state = true;
}

void KVRPhysicalController::Off() {
    GetGameObject().SetActive(false);
    state = false;
}

void KVRPhysicalController::FixedUpdate() {
    if (!state)
        return;
    body->SetPosition(Hand->GetTransform().Position());
    body->SetRotation(Hand->GetTransform().Rotation());
}

}
