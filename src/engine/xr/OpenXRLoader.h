#pragma once

#include "engine/xr/XRLoader.h"

#include <chrono>

namespace vessen::inline engine {

class OpenXRSession;

/// A real headset, through the machine's OpenXR runtime, which paces the engine's frames while this runs.
/// When the runtime is lost, the devices are unplugged and it reports itself lost, until it is initialized again.
class OpenXRLoader final : public XRLoader {
public:
    OpenXRLoader();
    ~OpenXRLoader() override;
    static void Describe(TypeInfo<OpenXRLoader>& type);

    XRLoaderKind Kind() const override { return XRLoaderKind::OpenXR; }
    XRRuntimeInfo RuntimeInfo() const override;

    /// Rates are rounded to whole numbers, so that the same headset always gives the same fixed step.
    float DisplayRate() const override;
    std::vector<float> DisplayRates() const override;
    bool TrySetDisplayRate(float rate) override;
    bool HasDisplay() const override { return session != nullptr; }
    bool IsDisplayRunning() const override;
    bool IsLost() const override { return lost; }
    std::optional<XRFoveation> Foveation() const override;
    bool TrySetFoveationLevel(FoveationLevel level) override;
    bool TrySetColorSpace(XRColorSpace space) override;
    std::optional<std::string_view> AudioOutputId() const override;

    /// A runtime shows the game only while the headset is worn.
    std::optional<bool> UserPresence() const override;
    bool HasFocus() const override;
    TrackingOriginModeFlags TrackingOrigin() const override;
    bool TrySetTrackingOrigin(TrackingOriginModeFlags origin) override;
    bool TryRecenter() override;
    bool SendHapticImpulse(XRNode hand, float amplitude, float seconds) override;

    XRFrame BeginFrame() override;
    void EndFrame() override;

private:
    using WallClock = std::chrono::steady_clock;

    bool Initialize() override;
    void Start() override;
    void Stop() override;
    void Deinitialize() override;
    void PollEvents() override;
    void QueueInput() override;

    /// Answers the work's default when there is no session. When the work throws, the session is given up.
    template <class Work>
    auto Use(Work work);
    /// Runs frames until the rate is known, for a while at most.
    void LearnDisplayRate();
    /// Waits for the next frame and answers its length in seconds.
    double PaceFrame();
    double WaitForDisplay();
    void QueueHead(int64_t time);
    void QueueHand(XRNode hand, int64_t time);

    std::unique_ptr<OpenXRSession> session;
    /// What was asked for outlasts a restart.
    std::optional<TrackingOriginModeFlags> chosenOrigin;
    std::optional<float> chosenRate;
    /// Hz: the last that a session knew, which serves a new one until it knows its own.
    float knownRate = 0.0f;
    TrackedPose head;
    double secondsBehind = 0.0;  ///< how long before the frame is seen the next fixed step takes place
    WallClock::time_point lastFrame;
    bool lost = false;
};

}
