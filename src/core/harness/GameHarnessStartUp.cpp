/*
 * Brings a run from nothing to playable in one pass, called as the harness wakes. StartUp settles
 * the runtime, the display rate, the fixed step, the input mode and the data folders in turn, and
 * each stage reads what earlier ones stored in the harness. If XR does not come up, the runtime
 * stays Desktop and the screen supplies the rate. Logging, the XR start and the folders are
 * guarded, since the game can run without them.
 */
#include "core/harness/BuildMetadata.h"
#include "core/harness/GameHarness.h"
#include "core/harness/XRSystem.h"
#include "core/serialization/JsonUtils.h"
#include "engine/reflect/Guard.h"
#include "engine/render/DisplayInfo.h"

#include <fmt/chrono.h>

namespace vessen::inline core {
namespace {

constexpr float FallbackRate = 60.0f;  // Hz

// A tm holds whole seconds, so the rest is kept beside it: a moment at 12.345678 s gives a
// Calendar second of 12 and Microseconds of 345678.
struct LocalTime {
    std::tm Calendar;
    int64_t Microseconds;

    explicit LocalTime(std::chrono::system_clock::time_point moment)
        : Calendar(fmt::localtime(std::chrono::system_clock::to_time_t(moment))),
          Microseconds(moment.time_since_epoch() / std::chrono::microseconds(1) % 1'000'000) {}
};

std::string Listed(const std::vector<float>& rates) {
    return fmt::to_string(fmt::join(rates, ","));
}

/// None when no offered rate suits the platform.
std::optional<float> PreferredRate(const std::vector<float>& offered) {
    constexpr float Standalone = 72.0f, Tethered = 90.0f;  // Hz
    // Off Android 90 Hz is sought before 72, whatever the order of the offers. An offer of 89.9
    // passes for 90 and is returned as 89.9, because SetVRDisplayFrequency looks for the exact
    // value.
    if (!Platform::IsAndroid)
        for (const float wanted : {Tethered, Standalone})
            for (const float rate : offered)
                if (std::abs(rate - wanted) < 1.0f)
                    return rate;
    // Otherwise the highest offer wins, on Android only up to 72: 60, 72 and 90 give 72 there. A
    // list holding just 0 gives none.
    float highest = 0.0f;
    for (const float rate : offered)
        if (!Platform::IsAndroid || rate <= Standalone)
            highest = std::max(highest, rate);
    return highest > 0.0f ? std::optional(highest) : std::nullopt;
}

// Reached when no rate was preferred. On Android, offers of 90 and 120 give 90; an empty list or
// one of zeros gives 60.
float LastResortRate(const std::vector<float>& offered) {
    std::optional<float> lowest;
    for (const float rate : offered)
        if (rate > 0.0f && (!lowest || rate < *lowest))
            lowest = rate;
    return lowest.value_or(FallbackRate);
}

void TuneStandaloneHeadset(XRLoader& loader) {
    loader.TrySetFoveationLevel(FoveationLevel::High);
    // Read back after the request, so that the log shows the level in force and not the one asked
    // for.
    const XRFoveation foveation = loader.Foveation().value_or(XRFoveation());
    Log::Info("Using Fixed Foveated Rendering level: [{}]", EnumName(foveation.Level));
    Log::Info("Using Dynamic Fixed Foveated Rendering: [{}]", foveation.Dynamic ? "True" : "False");
    loader.TrySetColorSpace(XRColorSpace::Rec709);
}

}

void GameHarness::StartUp() {
    VessenCoreSettings& settings = VessenCoreSettings::Get();
    // Set before all else, since the session log and the names of new folders are made from it.
    SessionDateTime = std::chrono::system_clock::now();
    Guard(this, "describing the session", [this] { LogSession(); });
    // The runtime comes first because the display rate, the step cap and the input mode all depend
    // on it.
    StartRuntime();
    ChooseDisplayRate();
    const auto& fixedRate = settings.OverrideFramerate;
    // DisplayFPSTarget throws until ChooseDisplayRate has run. A rate of 72 Hz gives a step of
    // about 0.0139 s.
    SetFixedTimeStep(1.0f / (fixedRate.Enabled ? RefreshRate(fixedRate.Framerate) : DisplayFPSTarget()));
    ChooseInputMode();

    // Without its folders the game cannot save, and says so whenever it tries; it can still be played.
    Guard(this, "choosing the data folders", [this] {
        UserDataFolder = ChooseUserData();
        // Has a guard of its own, so that a failed clean-up does not cost the run its save
        // profile.
        Guard(this, "pruning user data", [this] { PruneUserDataFolders(); });
        SaveProfileFolder = ChooseSaveProfile();
    });

    // The setting itself is overwritten, so the player's choice lives only in
    // timeScaleBeforeFastForward until EndFastForward puts it back.
    if (settings.FastForwardToFrame.Enabled)
        timeScaleBeforeFastForward =
            std::exchange(settings.TimeScaleOption, VessenCoreSettings::TimeScaleOptions::FastForward);
}

// Depends on SessionDateTime alone, so it stays the same all session. For 2:05:07 in the afternoon
// and 42 microseconds it ends in "PM02-05PM-07--000042ns".
std::string GameHarness::SessionDateTimeString() const {
    const LocalTime time(SessionDateTime);
    return fmt::format("{0:%Y-%m-%B-%d-%A-%p%I-%M%p-%S}--{1:06}ns", time.Calendar, time.Microseconds);
}

void GameHarness::LogSession() const {
    const LocalTime time(SessionDateTime);
    Log::Info("(GameHarness): Starting new session. Timestamp: {0:%A, %d %B %Y, %I:%M:%S}.{1:03} {0:%p}", time.Calendar,
              time.Microseconds / 1000);
    const Ref<BuildMetadata> build = BuildMetadata::ReadBuildMetadata();
    Log::Info("(GameHarness) Build Information: Click to view.\n{}", build ? build->ToString() : "");

    std::string lines;
    for (const auto& facts : {SystemInfo::MachineFacts(), DisplayInfo::GraphicsFacts()})
        for (const auto& [label, text] : facts)
            lines += fmt::format("\t {}: [{}]\n", label, text);
    Log::Info("(GameHarness) System Information: Click to view.\n{}", lines);
    Log::Info("Starting new session with Core Session Settings:\n{}",
              JsonUtils::ToJson(VessenCoreSettings::Get(), Value::Style::Indented));
}

void GameHarness::StartRuntime() {
    const VessenCoreSettings& settings = VessenCoreSettings::Get();
    if (settings.RuntimePreference == RuntimeType::VR) {
        Guard(this, "starting XR", XRSystem::Start);
        // Asked separately because a failed start is held back by the guard; runtime then keeps
        // its initial Desktop.
        if (XRSystem::IsRunning()) {
            runtime = RuntimeType::VR;
            SetTrackingPreference(settings.TrackingSpace);
        } else {
            Log::Info("The XR system couldn't load. Defaulting to [Desktop] Runtime.");
        }
    }
    Log::Info("Game is in RuntimeType: [{}]", EnumName(runtime));
}

// Needs a running loader. Default requests nothing and keeps the loader's own origin.
void GameHarness::SetTrackingPreference(TrackingSpacePreference preference) {
    XRLoader& loader = XRSystem::RequireLoader();
    if (preference == TrackingSpacePreference::Stationary)
        loader.TrySetTrackingOrigin(TrackingOriginModeFlags::Device);
    else if (preference == TrackingSpacePreference::RoomScale)
        loader.TrySetTrackingOrigin(TrackingOriginModeFlags::Floor);
    else if (preference != TrackingSpacePreference::Default)
        throw Error("[{}] is not a tracking space.", EnumName(preference));
    // The request may not have been granted, so the origin in force is read back and stored.
    trackingOriginMode = loader.TrackingOrigin();
    Log::Info("XRInputSystem using tracking origin [{}]", EnumName(trackingOriginMode));
}

void GameHarness::ChooseDisplayRate() {
    const ScreenResolution screen = DisplayInfo::CurrentScreen();
    Log::Info("Current Screen: {} Hz, {} x {}", screen.RefreshRate, screen.Width, screen.Height);
    if (runtime == RuntimeType::VR) {
        LoadVRDisplayFrequency();
        if (Platform::IsAndroid)
            TuneStandaloneHeadset(XRSystem::RequireLoader());
    } else if (screen.RefreshRate != 0) {
        displayFPSTarget = static_cast<float>(screen.RefreshRate);
        Log::Info("Syncing to desktop display refresh rate: [{}] Hz", screen.RefreshRate);
    } else {
        displayFPSTarget = FallbackRate;
        Log::Warning("The current screen resolution has refresh rate: [0]. There may be no screen attached. "
                     "Overriding the Display FPS Target to be [{}]",
                     FallbackRate);
    }
}

std::vector<float> GameHarness::GetAvailableVRDisplayFrequencies() {
    const XRLoader& loader = XRSystem::RequireLoader();
    if (loader.Kind() != XRLoaderKind::Other)
        return loader.DisplayRates();
    Log::Error("(GameHarness) Unsupported XR Loader: [{}]", loader.Name());
    // PreferredRate and LastResortRate both pass over a zero, so an unsupported loader ends up at
    // the fallback of 60 Hz.
    return {0.0f};
}

float GameHarness::GetVRDisplayFrequency() {
    return XRSystem::RequireLoader().DisplayRate();
}

void GameHarness::LoadVRDisplayFrequency() {
    const std::vector<float> offered = GetAvailableVRDisplayFrequencies();
    Log::Info("(GameHarness) Choosing a display rate for this platform. Available frequencies: [{}", Listed(offered));
    const std::optional<float> preferred = PreferredRate(offered);
    if (!preferred)
        Log::Error("(GameHarness) No display refresh rate found!");
    SetVRDisplayFrequency(preferred.value_or(LastResortRate(offered)));
}

void GameHarness::SetVRDisplayFrequency(float frequency) {
    const std::vector<float> offered = GetAvailableVRDisplayFrequencies();
    // Compared exactly, so pass a value taken from the offered list.
    if (std::ranges::count(offered, frequency))
        XRSystem::RequireLoader().TrySetDisplayRate(frequency);
    else
        Log::Error("(GameHarness) The frequency [{}] is not a valid display frequency. Options are: [{}]", frequency,
                   Listed(offered));
    // Set even if the headset does not offer the rate, since start-up derives the fixed step from
    // this target.
    SetDisplayFPSTarget(frequency);
    Log::Info("Syncing to VR display refresh rate: [{}] Hz. Other options were:\n{}", frequency, Listed(offered));
}

void GameHarness::ChooseInputMode() {
    const InputModePreference preference = VessenCoreSettings::Get().InputMode;
    if (preference == InputModePreference::VR && runtime != RuntimeType::VR)
        Log::Warning("Cannot use VR input mode when RuntimeType is not VR. Falling back to Desktop input.");
    // Any preference but Desktop follows the runtime, so VR input needs a VR runtime, and a wish
    // for it on a desktop ends in Desktop.
    const bool vr = runtime == RuntimeType::VR && preference != InputModePreference::Desktop;
    globalInputMode = vr ? InputMode::VR : InputMode::Desktop;
    Log::Info("Game is in InputMode: [{}]", EnumName(globalInputMode));
}

}
