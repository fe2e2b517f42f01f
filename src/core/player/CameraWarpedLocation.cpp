#include "core/player/CameraWarpedLocation.h"

#include "core/harness/GameHarness.h"
#include "core/input/VessenInputSystem.h"

namespace vessen::inline core {

VESSEN_REGISTER(CameraWarpedLocation);

void CameraWarpedLocation::Awake() {
    if (GameHarness::Instance()->GlobalInputMode() == InputMode::Desktop)
        return SetEnabled(false);
    head = GetComponentInParent<PlayerRig>()->Head;
    trackedPoseDriver = GetComponent<TrackedPoseDriver>();
    trackedPoseDriver->SetEnabled(!VessenInputSystem::Instance().IsInPlayback());
}

void CameraWarpedLocation::LateUpdate() {
    const bool replaying = VessenInputSystem::Instance().IsInPlayback();
    trackedPoseDriver->SetEnabled(!replaying);
    if (replaying)
        GetTransform().SetLocalPose(head->GetTransform().LocalPosition(), head->GetTransform().LocalRotation());
}

}
