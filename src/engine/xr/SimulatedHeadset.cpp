/*
 * Stands in for a headset by turning the poses and buttons in Body into input device states.
 * Before each fixed step QueueInput lets the seat, if there is one, move Body, then emits OnStep,
 * then queues the result, so a listener has the last word. Poses in Body are in the room and pass
 * through ToTrackingSpace, so moving the origin changes what the devices report but not Body. The
 * main hand and the teleport arc are kept for the whole program, not for one headset.
 */
#include "engine/xr/SimulatedHeadset.h"

#include "engine/system/Error.h"
#include "engine/xr/DesktopSeat.h"
#include "engine/xr/XRManager.h"

namespace vessen::inline engine {

VESSEN_REGISTER(SimulatedHeadset);

// Defined here because the unique_ptr needs the whole of DesktopSeat, which the header only
// declares.
SimulatedHeadset::SimulatedHeadset() = default;
SimulatedHeadset::~SimulatedHeadset() = default;

void SimulatedHeadset::Describe(TypeInfo<SimulatedHeadset>& type) {
    type.Extends<XRLoader>().Field("Rate", &SimulatedHeadset::Rate);
}

SimulatedHeadset& SimulatedHeadset::UseOnly(float rate, bool scripted) {
    const auto headset = std::make_shared<SimulatedHeadset>();
    headset->Rate = rate;
    headset->scripted = scripted;
    XRManager::Get().SetLoaders({headset});
    return *headset;
}

SimulatedHeadset& SimulatedHeadset::UseScripted(float rate) {
    return UseOnly(rate, true);
}

SimulatedHeadset& SimulatedHeadset::UseAtWindow(float rate) {
    return UseOnly(rate, false);
}

bool SimulatedHeadset::IsAtWindow() {
    const XRLoader* loader = XRManager::Get().ActiveLoader();
    return loader && loader->Kind() == XRLoaderKind::Simulated && static_cast<const SimulatedHeadset*>(loader)->seat;
}

namespace {

bool leftHanded = false;
std::optional<StickArc> teleportArc;

}

void SimulatedHeadset::SetTeleportArc(const std::optional<StickArc>& arc) {
    teleportArc = arc;
}

const std::optional<StickArc>& SimulatedHeadset::TeleportArc() {
    return teleportArc;
}

void SimulatedHeadset::SetLeftHanded(bool left) {
    leftHanded = left;
}

bool SimulatedHeadset::IsLeftHanded() {
    return leftHanded;
}

bool SimulatedHeadset::TrySetTrackingOrigin(TrackingOriginModeFlags mode) {
    if (mode != TrackingOriginModeFlags::Floor && mode != TrackingOriginModeFlags::Device)
        return false;
    originMode = mode;
    // Only the height changes; place and heading stay. With the head at 1.6 m, Device puts the
    // origin at 1.6 and the head reads 0, while Floor leaves it reading 1.6.
    origin.Position.y = mode == TrackingOriginModeFlags::Device ? Body.Head.Position.y : 0.0f;
    return true;
}

bool SimulatedHeadset::TryRecenter() {
    // Only the yaw is taken, so that looking down does not tilt the tracking space. The head's
    // height goes in too, but the call below replaces it to suit the mode.
    origin = {Body.Head.Position, Euler(0.0f, EulerAngles(Body.Head.Rotation).y, 0.0f)};
    return TrySetTrackingOrigin(originMode);
}

bool SimulatedHeadset::SendHapticImpulse(XRNode hand, float amplitude, float seconds) {
    if (hand == XRNode::Head || !Device(hand))
        return false;
    OnHaptic.Emit({hand, amplitude, seconds});
    return true;
}

bool SimulatedHeadset::Initialize() {
    if (Rate != 72.0f && Rate != 80.0f && Rate != 90.0f)
        throw Error("Its rate is 72, 80 or 90 Hz, not {}.", Rate);
    return true;
}

void SimulatedHeadset::Start() {
    running = true;
    // The seat outlives Stop, so a restart takes the same one again. Without a window's input
    // there is none, and Body is left to the caller.
    if (!seat && !scripted && FindService<WindowInput>())
        seat = std::make_unique<DesktopSeat>();
    if (seat)
        seat->SetTaken(true);
    // Queued at once, so that what is connected has its device before the first step.
    QueueBody();
}

void SimulatedHeadset::Stop() {
    running = false;
    if (seat)
        seat->SetTaken(false);
}

void SimulatedHeadset::QueueInput() {
    if (seat)
        seat->Step(Body);
    OnStep.Emit();
    QueueBody();
}

void SimulatedHeadset::QueueBody() {
    if (Body.HeadConnected) {
        HeadsetState state{ToTrackingSpace(Body.Head)};
        state.Flags.Set(HeadsetFlag::Tracked, true);
        state.Flags.Set(HeadsetFlag::UserPresent, Body.Worn);
        Connect(XRNode::Head, Layouts::Headset, headDescription).Queue(state);
    } else {
        Disconnect(XRNode::Head);
    }
    QueueHand(XRNode::LeftHand, Body.Left);
    QueueHand(XRNode::RightHand, Body.Right);
}

void SimulatedHeadset::QueueHand(XRNode node, const SimulatedController& hand) {
    if (!hand.Connected) {
        Disconnect(node);
        return;
    }
    using enum ControllerButton;
    ControllerState state{ToTrackingSpace(hand.Pose), hand.Stick};
    state.Squeeze(hand.Trigger, hand.Grip);
    // An untracked hand still sends its pose and buttons; only this flag tells.
    state.Buttons.Set(Tracked, hand.Tracked);
    state.Buttons.Set(Primary, hand.Primary);
    state.Buttons.Set(PrimaryTouched, hand.Primary);
    state.Buttons.Set(Secondary, hand.Secondary);
    state.Buttons.Set(StickClick, hand.StickClick);
    state.Buttons.Set(Menu, hand.Menu);
    state.Buttons.Set(TriggerTouched, hand.Trigger > 0.0f);
    Connect(node, Layouts::SimulatedController, handDescription).Queue(state);
}

TrackedPose SimulatedHeadset::ToTrackingSpace(const TrackedPose& inRoom) const {
    const Quaternion back = Inverse(origin.Rotation);
    return {back * (inRoom.Position - origin.Position), back * inRoom.Rotation};
}

}
