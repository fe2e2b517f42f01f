/*
 * Ties the harness into the frame loop and keeps the run's clock. A start hook adds five phases to
 * the loop; they share the Run service, which holds the harness, the pauser and the scene-loading
 * flag. Awake enters the harness in Run and starts it up, after which the phase before the
 * components' fixed steps calls PreFixedUpdate to number the step and run timeslots. The static
 * queries reach the harness through Run, and OnDestroy clears that entry last.
 */
#include "core/harness/GameHarness.h"

#include "core/debug/Charting.h"
#include "core/harness/PauseFixedUpdate.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/harness/XRSystem.h"
#include "engine/animation/Tweens.h"
#include "engine/reflect/Guard.h"
#include "engine/scene/Scene.h"
#include "engine/system/Engine.h"
#include "engine/system/SystemInfo.h"

namespace vessen::inline core {
namespace {

// Kept apart from the harness because the loop's phases hold a reference to it from the start hook
// on, when no harness need have woken.
struct Run {
    Ref<GameHarness> Harness;
    PauseFixedUpdate Pauser;
    ChartLogger FrameCountChart{"Frame Count"}, FrameLifecycleChart{"Frame Lifecycle"};
    bool InSceneLoadingPhase = false;
};

// Takes a pointer to member so that one check serves all three rates. It throws without a harness
// and also while the value is unset, so during start-up the display rate must be chosen before
// anything asks for it.
float Required(std::optional<float> GameHarness::*member, std::string_view what) {
    const GameHarness* harness = GameHarness::Instance().Get();
    if (!harness || !(harness->*member))
        throw Error("Tried to query the {}, but the GameHarness wasn't yet run!", what);
    return *(harness->*member);
}

// Without a loader or a head device the product is empty, and the device name alone decides.
bool IsStandaloneHeadset() {
    const XRLoader* loader = XRSystem::Loader();
    const InputDevice* head = loader ? loader->Device(XRNode::Head) : nullptr;
    const std::string product = head ? head->Description().Product : "";
    return product.find("Quest") != product.npos || product.find("Miramar") != product.npos ||
           SystemInfo::DeviceName().find("Oculus Quest") != std::string::npos;
}

/// How many steps one frame may run before game time falls behind, and why.
std::pair<float, std::string_view> StepsInOneFrame(RuntimeType runtime) {
    // The first match wins: the editor gets eight steps even with a headset running.
    if (Platform::IsEditor)
        return {8.0f, "Editor Mode"};
    if (runtime == RuntimeType::Desktop)
        return {2.0f, "Desktop runtime"};
    if (IsStandaloneHeadset())
        return {1.0f, "VR runtime, Oculus Quest"};
    return {2.0f, "VR runtime, Oculus Rift/Other"};
}

// These names are also the keys by which the quit handler removes the phases, so a phase added to
// the hook belongs in that handler's list too.
constexpr std::string_view BeforeSceneLoading = "BeforeSceneLoadingPhase", AfterSceneLoading = "AfterSceneLoadingPhase",
                           BeforeFixedStep = "BeforeFixedUpdatePhase", PreFixedStep = "PreFixedUpdatePhase",
                           PostFixedStep = "PostFixedUpdatePhase";

}

VESSEN_REGISTER(GameHarness);

VESSEN_START_HOOK(InstallHarnessPhases, StartRank::Game) {
    FrameLoop& loop = engine.Loop();
    Run& run = Service<Run>();
    // Runs before a frame's first fixed step and again after each step, so a pause asked for
    // during a step takes hold before the next one.
    const auto pauseIfNeeded = [&run] { run.Pauser.PauseFixedUpdateIfNeeded(); };
    loop.InsertBefore(Phase::IntegrateScenes, BeforeSceneLoading, [&run] { run.InSceneLoadingPhase = true; });
    loop.InsertAfter(Phase::IntegrateScenes, AfterSceneLoading, [&run] { run.InSceneLoadingPhase = false; });
    loop.Append(Stage::EarlyUpdate, BeforeFixedStep, pauseIfNeeded);
    loop.InsertBefore(Phase::FixedUpdateComponents, PreFixedStep, [&run] {
        // Empty before the harness wakes and after it is destroyed, while the phase stays in the
        // loop.
        if (run.Harness)
            run.Harness->PreFixedUpdate();
    });
    loop.Append(Stage::FixedUpdate, PostFixedStep, pauseIfNeeded);
    Log::Info("(GameHarness) Injected custom phases into the frame loop:\n{}", loop.Print());

    std::ignore = engine.OnQuitting.Subscribe([&loop] {
        for (const auto phase : {BeforeSceneLoading, AfterSceneLoading, BeforeFixedStep, PreFixedStep, PostFixedStep})
            loop.Remove(phase);
        Log::Info("(GameHarness) Set the frame loop's phases back to the default:\n{}", loop.Print());
    });
}

void GameHarness::Describe(TypeInfo<GameHarness>& type) {
    // Lower numbers go first: this is ahead of GameHarnessGameplayStart at -31000 and
    // GameHarnessLateFixed at 32000.
    type.ExecutionOrder(-32000);
}

Ref<GameHarness> GameHarness::Instance() {
    const Run* run = FindService<Run>();
    return run ? run->Harness : nullptr;
}

float GameHarness::FixedTime() {
    // Asked first, so that without a harness this throws an Error before FixedFrameCount goes
    // through the empty Instance. At a step of 1/60 s, step number 120 gives 2 s.
    const float step = Required(&GameHarness::fixedTimestepTarget, "fixedupdate rate");
    return step * static_cast<float>(FixedFrameCount());
}

float GameHarness::FixedFPSTarget() {
    return 1.0f / Required(&GameHarness::fixedTimestepTarget, "fixedupdate rate");
}

float GameHarness::DisplayFPSTarget() {
    return Required(&GameHarness::displayFPSTarget, "display rate");
}

float GameHarness::FixedUpdateMaxDeltaTime() {
    return Required(&GameHarness::fixedUpdateMaxDeltaTime, "fixedupdate max delta time");
}

std::string GameHarness::FrameNumberSummary() {
    return fmt::format("(Fixed:{}, Update:{})", FixedFrameCount(), Time::FrameCount());
}

bool GameHarness::IsApplicationQuitting() {
    return !Instance() || Instance()->applicationQuitting;
}

bool GameHarness::IsFixedUpdatePaused() {
    const Run* run = FindService<Run>();
    return run && run->Pauser.IsPaused();
}

bool GameHarness::InSceneLoadingPhase() {
    return Service<Run>().InSceneLoadingPhase;
}

void GameHarness::SetGlobalInputMode(InputMode mode) {
    globalInputMode = mode;
    Log::Info("Global input mode set to [{}]", EnumName(mode));
}

void GameHarness::PauseFixedUpdateUntil(std::function<bool()> condition, PauseLimit limit) {
    Service<Run>().Pauser.PauseUntil(std::move(condition), limit);
}

// The runtime must be settled before this is called, because it decides the number of steps in the
// cap.
void GameHarness::SetFixedTimeStep(float step) {
    Time::SetFixedDeltaTime(step);
    fixedTimestepTarget = step;
    Log::Info("Setting fixed delta timestep: {}", Time::FixedDeltaTime());

    const auto [steps, situation] = StepsInOneFrame(runtime);
    // At 60 Hz on a desktop this is 1/60 * 2, about 0.033 s; at 72 Hz on a standalone headset it
    // is 1/72 * 1, about 0.014 s.
    const float cap = fixedUpdateMaxDeltaTime.emplace(step * steps);
    Log::Info("Detected {}. Setting FixedUpdateMaxDeltaTime = {}", situation, cap);
    Time::SetMaximumDeltaTime(cap);
    Log::Info("Maximum Fixed Delta Time step: [{} seconds].", cap);
}

void GameHarness::UpdateTimeScale() {
    const float scale = VessenCoreSettings::Get().TimeScale();
    Time::SetTimeScale(scale);
    // The cap is meant in game time, so it is divided by the scale: 0.033 s at double speed
    // becomes about 0.017 s.
    Time::SetMaximumDeltaTime(FixedUpdateMaxDeltaTime() / scale);
}

void GameHarness::PreFixedUpdate() {
    using enum SystemExecutionTimeslot;
    // Counted before the timeslots run, so that their systems already see this step's number.
    ++fixedFrameCount;
    Service<Run>().FrameCountChart.Debug(static_cast<float>(fixedFrameCount));
    for (const auto timeslot : {BeforeFixedUpdate, GameObjectInstantiation, RestoreGameState, SaveGameState})
        VessenSystemScheduler::UpdateForTimeslot(timeslot);
    UpdateTimeScale();
}

void GameHarness::Awake() {
    // Entered before StartUp, which calls static queries such as DisplayFPSTarget that look the
    // harness up through Run.
    Service<Run>().Harness = this;
    StartUp();
    // Taken off its parent first, so that it does not hang on an object that a scene load may
    // destroy.
    GetTransform().SetParent(nullptr);
    Scenes::DontDestroyOnLoad(GetGameObject());
}

void GameHarness::Update() {
    Service<Run>().Pauser.UpdatePhase();
}

void GameHarness::OnDestroy() {
    Log::Info("(GameHarness): Destroying GameHarness (others).");
    // Walks a copy, so that a Destroy that alters the list cannot upset the loop.
    for (const Ref<IDestroyable>& other : std::vector(DestroyBeforeHarness)) {
        // An earlier entry's Destroy may already have taken this one along.
        if (!other || other->IsDestroyed())
            continue;
        // IDestroyable has no text for the log, so the object behind it is looked up by its id.
        const Object* object = FindObject(other.Id());
        Log::Info("(GameHarness): Destroying [{}].", object->ToString());
        Guard(object, "Destroy", [&] { other->Destroy(); });
    }
    Log::Info("(GameHarness): Destroying GameHarness (self).");
    Tweens::KillAll();
    XRSystem::Stop();
    // Cleared last, so that everything destroyed above can still reach the harness.
    Service<Run>().Harness = nullptr;
}

}
