#pragma once

#include "core/harness/PauseFixedUpdate.h"
#include "core/harness/UserData.h"
#include "core/harness/VessenCoreSettings.h"
#include "engine/scene/Component.h"

#include <chrono>

namespace vessen::inline engine {
enum class TrackingOriginModeFlags;
}

namespace vessen::inline core {

/// Something that must be shut down while the harness still stands.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual bool IsDestroyed() const = 0;
    virtual void Destroy() = 0;
};

/// The run's one frame-loop object. As it wakes it starts the headset, picks the fixed step and the data folders; then
/// it numbers the fixed steps and runs the scheduler's timeslots. It survives every scene load.
class GameHarness final : public Component {
public:
    Path SaveProfileFolder;
    UserData UserDataFolder;
    /// Destroyed in this order, before the harness.
    std::vector<Ref<IDestroyable>> DestroyBeforeHarness;
    /// When the harness woke.
    std::chrono::system_clock::time_point SessionDateTime;

    static void Describe(TypeInfo<GameHarness>& type);
    /// Empty when none runs; the queries below then throw.
    static Ref<GameHarness> Instance();

    /// -1 before the first fixed step, 0 in it.
    static int FixedFrameCount() { return Instance()->fixedFrameCount; }
    /// Seconds: the fixed step times its number.
    static float FixedTime();
    /// These two are in Hz.
    static float FixedFPSTarget();
    static float DisplayFPSTarget();
    static void SetDisplayFPSTarget(float rate) { Instance()->displayFPSTarget = rate; }
    /// The most game time, in seconds, that one frame may advance.
    static float FixedUpdateMaxDeltaTime();
    static void SetFixedUpdateMaxDeltaTime(float cap) { Instance()->fixedUpdateMaxDeltaTime = cap; }
    /// Fixed steps in a real second, measured twice a second.
    static float AverageFixedUpdateFPS() { return Instance()->averageFixedUpdateFPS; }
    /// "(Fixed:12, Update:14)".
    static std::string FrameNumberSummary();
    /// Also true without a harness.
    static bool IsApplicationQuitting();
    /// Scenes are coming or going right now: what wakes or is destroyed is not gameplay's doing.
    static bool InSceneLoadingPhase();

    RuntimeType Runtime() const { return runtime; }
    InputMode GlobalInputMode() const { return globalInputMode; }
    void SetGlobalInputMode(InputMode mode);
    TrackingOriginModeFlags TrackingOriginMode() const { return trackingOriginMode; }
    void SetTrackingPreference(TrackingSpacePreference preference);

    /// No fixed step runs after the present one until the condition holds, or is past its limit.
    void PauseFixedUpdateUntil(std::function<bool()> condition, PauseLimit limit = PauseLimit::FiveSeconds);
    /// Whether frames now run without fixed steps, or will after the present step, for a pause above.
    static bool IsFixedUpdatePaused();
    /// Seconds. Also chooses how many steps one frame may run.
    void SetFixedTimeStep(float step);
    /// Applies the core settings' time scale.
    static void UpdateTimeScale();
    /// The work of the phase before the components' fixed steps.
    void PreFixedUpdate();

    /// These are in Hz.
    static std::vector<float> GetAvailableVRDisplayFrequencies();
    static float GetVRDisplayFrequency();
    static void SetVRDisplayFrequency(float frequency);
    static void LoadVRDisplayFrequency();

    Path SaveProfileParent() const { return UserDataFolder.SaveProfileParent(); }
    /// The stem of the names of the run's files.
    std::string SessionDateTimeString() const;
    /// The folder written last.
    static std::optional<UserData> GetLatestUserData();
    UserData CreateNewUserDataFolder(const std::optional<Path>& source = {}) const;
    /// Keeps the newest twenty, the favourites, the run's own and the one it started from.
    void PruneUserDataFolders() const;

private:
    friend class GameHarnessLateFixed;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override { applicationQuitting = true; }
    void OnDestroy() override;

    void StartUp();
    void LogSession() const;
    void StartRuntime();
    void ChooseDisplayRate();
    void ChooseInputMode();
    UserData ChooseUserData() const;
    Path ChooseSaveProfile() const;

    RuntimeType runtime = RuntimeType::Desktop;
    InputMode globalInputMode = InputMode::Desktop;
    TrackingOriginModeFlags trackingOriginMode{};
    std::optional<float> displayFPSTarget;
    std::optional<float> fixedTimestepTarget;
    std::optional<float> fixedUpdateMaxDeltaTime;
    int fixedFrameCount = -1;
    float averageFixedUpdateFPS = 0.0f;
    VessenCoreSettings::TimeScaleOptions timeScaleBeforeFastForward = VessenCoreSettings::TimeScaleOptions::Normal;
    bool applicationQuitting = false;
};

}
