/*
 * Surrounds gameplay within each fixed step and keeps a second harness from waking. One component
 * runs the input timeslots ahead of gameplay; another steps at the far end, where it runs
 * PostGameplay, simulates scenes that have physics of their own, measures the step rate and ends a
 * fast forward. Both rely on the step number that GameHarness::PreFixedUpdate raised earlier in
 * the same step.
 */
#include "core/harness/GameHarnessBehaviours.h"

#include "core/harness/GameHarness.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/loading/SceneLoadingManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace vessen::inline core {

VESSEN_REGISTER(GameHarnessActivator);
VESSEN_REGISTER(GameHarnessGameplayStart);
VESSEN_REGISTER(GameHarnessLateFixed);

void GameHarnessActivator::Describe(TypeInfo<GameHarnessActivator>& type) {
    type.ExecuteBefore<GameHarness>();
}

void GameHarnessActivator::Awake() {
    // The count includes the harness this component came with, so one is the normal case.
    if (FindObjectsOfType<GameHarness>().size() <= 1)
        return;
    Log::Info("There is already a GameHarness running. Destroying added GameHarness.");
    // Destroyed at once, since a harness that still woke would put itself in Run in place of the
    // first.
    DestroyImmediate(GetGameObject());
}

void GameHarnessGameplayStart::Describe(TypeInfo<GameHarnessGameplayStart>& type) {
    type.ExecutionOrder(-31000);
}

void GameHarnessGameplayStart::FixedUpdate() {
    VessenSystemScheduler::UpdateForTimeslot(SystemExecutionTimeslot::PreGameplayInput);
    VessenSystemScheduler::UpdateForTimeslot(SystemExecutionTimeslot::GameplayInput);
}

void GameHarnessLateFixed::Describe(TypeInfo<GameHarnessLateFixed>& type) {
    type.ExecutionOrder(32000);
}

void GameHarnessLateFixed::FixedUpdate() {
    // Comes before the simulation, so that what these systems change is part of this step's
    // physics.
    VessenSystemScheduler::UpdateForTimeslot(SystemExecutionTimeslot::PostGameplay);
    // By index, since a physics callback may add a scene.
    for (size_t i = 0; i < Scenes::All().size(); ++i)
        if (Scene& scene = *Scenes::All()[i]; scene.HasLocalPhysics())
            Physics::Simulate(scene, Time::FixedDeltaTime());
    MeasureRate();
    if (const auto& pause = VessenCoreSettings::Get().PauseOnFrame;
        pause.Enabled && pause.FrameToPauseOn == GameHarness::FixedFrameCount())
        Log::Info("Hit frame {}, pausing...", pause.FrameToPauseOn);
    if (!warnedAboutTooManyCameras && Camera::All().size() > 1)
        WarnAboutCameras();
    EndFastForward();
}

// Divides the steps since the last measure by the real time they took: 36 steps in 0.6 s give 60.
// The early return also keeps the divisor above half a second.
void GameHarnessLateFixed::MeasureRate() {
    constexpr double Interval = 0.5;  // real seconds
    const double elapsed = Time::RealTime() - lastFPSLogTime;
    if (elapsed <= Interval)
        return;
    const int frame = GameHarness::FixedFrameCount();
    GameHarness::Instance()->averageFixedUpdateFPS = static_cast<float>((frame - lastFPSLogFrame) / elapsed);
    lastFPSLogFrame = frame;
    lastFPSLogTime = Time::RealTime();
    if (VessenCoreSettings::Get().LogFixedUpdateFPS)
        Log::Info("FixedUpdate FPS: [{}]", GameHarness::AverageFixedUpdateFPS());
}

void GameHarnessLateFixed::WarnAboutCameras() {
    // The loading scene's overlaps with the game's for a few steps on purpose. One that draws into a target of its own,
    // such as a film camera's, does not compete for the screen.
    const auto counts = [](const Ref<Camera>& camera) {
        return !camera->TargetTexture && !SceneLoadingManager::IsOutsideProfileInstance(camera->GetGameObject());
    };
    // Returns without setting the flag, so the cameras are looked at again in the next step, until
    // a warning has been given.
    if (std::ranges::count_if(Camera::All(), counts) <= 1)
        return;
    std::vector<std::string> lines;
    for (const Ref<Camera>& camera : Camera::All())
        lines.push_back("\t" + camera->ToString());
    Log::Warning("There is more than one camera enabled in the scene:\n{}", fmt::join(lines, "\n"));
    warnedAboutTooManyCameras = true;
}

// Undoes the exchange made in GameHarness::StartUp. The frame is compared for equality, so this
// acts in that one step, and the new speed reaches the engine with the next UpdateTimeScale.
void GameHarnessLateFixed::EndFastForward() {
    using enum VessenCoreSettings::TimeScaleOptions;
    VessenCoreSettings& settings = VessenCoreSettings::Get();
    if (!settings.FastForwardToFrame.Enabled || settings.FastForwardToFrame.Frame != GameHarness::FixedFrameCount())
        return;
    const auto before = GameHarness::Instance()->timeScaleBeforeFastForward;
    // If fast forward was already the setting before the run, restoring it would not slow the game
    // down, so Normal takes its place.
    settings.TimeScaleOption = before == FastForward ? Normal : before;
    Log::Info("(Fast Forward to Frame) Hit frame [{}], running at [{}] speed.", settings.FastForwardToFrame.Frame,
              EnumName(settings.TimeScaleOption));
}

}
