/*
 * Holds the docking steps that DockToCollector and HarvesterNozzle share: both call TakeFromHands
 * first, then Glide if the move is to be seen.
 */
#include "game/economy/HarvesterPort.h"

#include "game/economy/FruitCollector.h"
#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline game {

VESSEN_REGISTER(HarvesterPort);

void HarvesterPort::Describe(TypeInfo<HarvesterPort>& type) {
    type.Field("NozzlePose", &HarvesterPort::NozzlePose).Field("Container", &HarvesterPort::Container);
}

void HarvesterPort::Awake() {
    if (!Container)
        Container = GetComponentInParent<FruitCollector>();
}

void HarvesterPort::TakeFromHands(KVRInteractable& tool) {
    tool.DetachAllHands();
    tool.GetRigidbody()->SetVelocity({});
    tool.GetRigidbody()->SetAngularVelocity({});
}

Routine HarvesterPort::Glide(Ref<KVRInteractable> tool, Ref<Transform> pose, float seconds) {
    tool->CanBeGrabbed = false;
    co_await WaitForFixedUpdate();
    const Vector3 position = tool->GetTransform().Position();
    const Quaternion rotation = tool->GetTransform().Rotation();
    // With 0.25 s and a fixed step of 0.02 s, the shares run 0.08, 0.16 and so on, and the 13th
    // step clamps 0.26 / 0.25 to 1, landing exactly on the pose. Zero seconds moves nothing, and a
    // pose that disappears ends the glide early; the tool becomes grabbable again in both cases.
    for (float elapsed = 0.0f; elapsed < seconds && pose;) {
        elapsed += Time::FixedDeltaTime();
        const float share = Clamp01(elapsed / seconds);
        tool->GetTransform().SetPose(Lerp(position, pose->Position(), share), Slerp(rotation, pose->Rotation(), share));
        co_await WaitForFixedUpdate();
    }
    tool->CanBeGrabbed = true;
}

}
