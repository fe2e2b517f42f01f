/*
 * Checks that the audio device chooser follows the output named by the headset, using a minimal
 * loader whose Output the tests set. StartChooser starts the harness, then the loader, and adds
 * the chooser last, so that it meets a running headset. XRManager and the fixture share the
 * loader, so a test can change Output while the chooser runs.
 */
#include "core/audio/FmodAudioDeviceChooser.h"
#include "engine/audio/AudioSystem.h"
#include "engine/xr/XRManager.h"
#include "support/HarnessTest.h"

namespace vessen::inline tests {
namespace {

struct HeadsetWithSpeakers final : XRLoader {
    std::string Output;

    // The view points into Output and is invalid once that string is assigned again, so callers
    // must not keep it.
    std::optional<std::string_view> AudioOutputId() const override { return Output; }
    XRLoaderKind Kind() const override { return XRLoaderKind::OpenXR; }
    XRRuntimeInfo RuntimeInfo() const override { return {}; }
    float DisplayRate() const override { return 72; }
    bool IsDisplayRunning() const override { return true; }
    std::optional<bool> UserPresence() const override { return true; }
    bool HasFocus() const override { return true; }
    TrackingOriginModeFlags TrackingOrigin() const override { return TrackingOriginModeFlags::Floor; }
    bool TrySetTrackingOrigin(TrackingOriginModeFlags) override { return true; }
    bool TryRecenter() override { return false; }
    bool SendHapticImpulse(XRNode, float, float) override { return false; }
    bool Initialize() override { return true; }
    void Start() override {}
    void Stop() override {}
    void QueueInput() override {}
};

class DeviceTest : public HarnessTest {
protected:
    DeviceTest() : HarnessTest(DisplayMode::None, SoundMode::Loopback) {}

    void StartChooser(std::string output) {
        StartHarness();
        speakers->Output = std::move(output);
        XRManager::Get().SetLoaders({speakers});
        XRManager::Get().InitializeLoader();
        XRManager::Get().StartSubsystems();
        // Drops what starting up has logged, because the tests match the chooser's messages as a
        // complete list.
        log.Take(LogLevel::Info);
        log.Take(LogLevel::Warning);
        GameObject::Create("Chooser")->AddComponent<FmodAudioDeviceChooser>();
    }

    std::shared_ptr<HeadsetWithSpeakers> speakers = std::make_shared<HeadsetWithSpeakers>();
};

TEST_F(DeviceTest, FollowsTheHeadsetAndReportsOnlyChanges) {
    StartChooser(Service<AudioSystem>().Drivers().at(0).Guid.ToString());
    EXPECT_THAT(log.Take(LogLevel::Info),
                ElementsAre(HasSubstr("to match OVR: [Loopback]."), HasSubstr("Using FMOD Audio device: [Loopback]"),
                            HasSubstr("Audio Device 0: name=Loopback, systemRate=44100")));
    Step(3);
    EXPECT_THAT(log.Take(LogLevel::Info), Not(Contains(HasSubstr("Audio"))));

    // Three steps pass with the unknown output, but exactly one warning is expected: the chooser
    // must not repeat itself while the output stays the same.
    speakers->Output = "other";
    Step(3);
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre(HasSubstr("for guid=other. Using device 0.")));
}

TEST_F(DeviceTest, AFailureToSetTheDriverIsNotRetried) {
    // The new sound mode takes effect through the restart. Without a driver to set, one error
    // after three steps shows that there was a single attempt.
    config.Sound = SoundMode::None;
    Restart();
    StartChooser("any");
    Step(3);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Fmod error setting driver: NoSuchDriver"));
}

}
}
