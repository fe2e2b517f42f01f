#pragma once

#include "engine/reflect/Signal.h"
#include "engine/xr/PilotArm.h"
#include "engine/xr/SimulatedBody.h"
#include "engine/xr/XRLoader.h"

namespace vessen::inline engine {

class DesktopSeat;

struct HapticImpulse {
    XRNode Hand;
    float Amplitude;
    float Seconds;
};

/// A head and two controllers without hardware. In a window, keyboard and mouse move them; otherwise a script does.
class SimulatedHeadset final : public XRLoader {
public:
    float Rate = 72.0f;  ///< Hz: 72, 80 or 90
    /// A script writes here, and the next fixed step reads it. It outlasts a restart of the loader.
    SimulatedBody Body;
    /// Before each fixed step reads the body: where a script that moves it step by step belongs.
    Signal<> OnStep;
    Signal<HapticImpulse> OnHaptic;

    SimulatedHeadset();
    ~SimulatedHeadset() override;
    static void Describe(TypeInfo<SimulatedHeadset>& type);
    /// Makes a simulated headset the only loader, and leaves its body to the caller. Call it before XR starts.
    static SimulatedHeadset& UseScripted(float rate = 72.0f);
    /// Makes a simulated headset that the window's keyboard and mouse move the only loader, as for a player without a
    /// headset. Call it before XR starts.
    static SimulatedHeadset& UseAtWindow(float rate = 72.0f);
    /// Whether the running loader is one of these, moved by the keyboard and mouse of its window.
    static bool IsAtWindow();
    /// The game's choice of main hand. The keys stay on their controllers, so the window's words for what a key does
    /// follow it.
    static void SetLeftHanded(bool left);
    static bool IsLeftHanded();
    /// How the game's teleport arc leaves a hand whose stick is pushed, so that the window can aim it at the dot.
    static void SetTeleportArc(const std::optional<StickArc>& arc);
    static const std::optional<StickArc>& TeleportArc();

    XRLoaderKind Kind() const override { return XRLoaderKind::Simulated; }
    XRRuntimeInfo RuntimeInfo() const override { return {"Simulated headset", "1"}; }
    float DisplayRate() const override { return Rate; }
    bool HasEyeViews() const override { return false; }
    bool IsDisplayRunning() const override { return running; }
    std::optional<bool> UserPresence() const override { return Body.Worn; }
    bool HasFocus() const override { return Body.Focused; }
    TrackingOriginModeFlags TrackingOrigin() const override { return originMode; }
    bool TrySetTrackingOrigin(TrackingOriginModeFlags mode) override;
    bool TryRecenter() override;
    bool SendHapticImpulse(XRNode hand, float amplitude, float seconds) override;

private:
    static SimulatedHeadset& UseOnly(float rate, bool scripted);
    bool Initialize() override;
    void Start() override;
    void Stop() override;
    void QueueInput() override;

    void QueueBody();
    void QueueHand(XRNode node, const SimulatedController& hand);
    TrackedPose ToTrackingSpace(const TrackedPose& inRoom) const;

    const InputDeviceDescription headDescription{"Simulated", "", "Vessen", "Simulated headset"};
    const InputDeviceDescription handDescription{"Simulated", "", "Vessen", "Simulated controller"};
    TrackingOriginModeFlags originMode = TrackingOriginModeFlags::Floor;
    TrackedPose origin;                 ///< in the room
    std::unique_ptr<DesktopSeat> seat;  ///< null while a script has the body
    bool scripted = false;
    bool running = false;
};

}
