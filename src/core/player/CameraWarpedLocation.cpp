/*
 * Chooses what moves the headset's camera: the tracked pose driver in live play, or the head's
 * local pose while a recording replays.
 */
#include "core/player/CameraWarpedLocation.h"

#include "core/harness/GameHarness.h"
#include "core/input/VessenInputSystem.h"

namespace vessen::inline core {

VESSEN_REGISTER(CameraWarpedLocation);

void CameraWarpedLocation::Awake() {
    head = GetComponentInParent<PlayerRig>()->Head;
    trackedPoseDriver = GetComponent<TrackedPoseDriver>();
    // The desktop rig holds the camera at eye height itself, even while a headset is running.
    const bool inVR = GameHarness::Instance()->GlobalInputMode() == InputMode::VR;
    trackedPoseDriver->SetEnabled(inVR && !VessenInputSystem::Instance().IsInPlayback());
    // LateUpdate switches the driver on whenever nothing replays, without asking for the input
    // mode, so outside VR this component has to be off.
    SetEnabled(inVR);
}

void CameraWarpedLocation::LateUpdate() {
    const bool replaying = VessenInputSystem::Instance().IsInPlayback();
    trackedPoseDriver->SetEnabled(!replaying);
    if (replaying)
        GetTransform().SetLocalPose(head->GetTransform().LocalPosition(), head->GetTransform().LocalRotation());
}

}
