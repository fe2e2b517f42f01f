/*
 * Runs the engine from start to end for the one Engine that current points to. Start hooks gather
 * in a map while the program's statics are initialised, and the constructor runs them by rank and
 * name. A frame goes through its stages in a fixed order, with the fixed steps that are due
 * between EarlyUpdate and Update. ShutDown serves both the destructor and a failed start, and
 * calls the registered releases last to first.
 */
#include "engine/system/Engine.h"

#include "engine/scene/World.h"
#include "engine/system/Clock.h"
#include "engine/system/Error.h"
#include "engine/system/FrameProfile.h"

#include <chrono>
#include <set>

namespace vessen::inline engine {
namespace {

Engine* current = nullptr;

std::vector<void (*)()>& Releases() {
    static std::vector<void (*)()> releases;
    return releases;
}

// A local static, so that it exists in whatever order the hooks' own statics are initialised.
auto& StartHooks() {
    static std::multimap<std::pair<StartRank, std::string_view>, void (*)(Engine&)> hooks;
    return hooks;
}

void RunStage(const FrameLoop& loop, Stage stage) {
    const FrameProfile::Scope timed(StageName(stage));
    loop.Run(stage, [] { Service<World>().FreeDestroyed(); });
}

Path UserDataFolder() {
    // An empty or relative value is passed over.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return data;
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share";
}

}

// Calls Current for its throw alone.
void detail::RequireEngine() {
    Engine::Current();
}

void detail::AtEngineEnd(void (*release)()) {
    Releases().push_back(release);
}

bool detail::AddStartHook(StartRank rank, std::string_view name, void (*hook)(Engine&)) {
    StartHooks().insert({{rank, name}, hook});
    return true;
}

EngineConfig EngineConfig::ForThisProgram(std::string title) {
    // Programs lie in <checkout>/build/<preset>/bin.
    const Path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    // For /work/build/debug/bin/game, build is /work/build/debug and the roots are /work and
    // /work/build/debug/baked.
    return {{build.parent_path().parent_path(), build / "baked"}, UserDataFolder() / title, title};
}

Engine::Engine(EngineConfig settings) : config(std::move(settings)) {
    if (current)
        throw Error("An engine is running already.");
    // Set before the hooks run, so that they can call Current.
    current = this;
    try {
        Service<World>().InstallPhases(loop);
        for (const auto& [key, hook] : StartHooks())
            hook(*this);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws.
        ShutDown();
        throw;
    }
}

Engine::~Engine() {
    Service<World>().Notify("OnApplicationQuit", &Component::OnApplicationQuit);
    OnQuitting.Emit();
    ShutDown();
}

void Engine::ShutDown() {
    Service<World>().DestroyEverything();
    loop = {};
    frameTimer = nullptr;
    while (!Releases().empty()) {
        // Taken off the list before it is called, because a release may add another, which then
        // runs next.
        const auto release = Releases().back();
        Releases().pop_back();
        release();
    }
    // Cleared last, so that releases can still reach the engine.
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current)
        throw Error("No engine is running.");
    return *current;
}

void Engine::RunFrame(double realSeconds) {
    const auto start = std::chrono::steady_clock::now();
    FrameProfile::BeginFrame();
    Clock& clock = Service<Clock>();
    clock.BeginFrame(realSeconds);
    RunStage(loop, Stage::EarlyUpdate);
    // At the default step a frame of 0.05 seconds owes 3.6 steps: three run and the rest is
    // carried over.
    while (clock.BeginStep()) {
        RunStage(loop, Stage::FixedUpdate);
        // Cleared before the break below, so that Time answers with the frame's values from Update
        // on.
        clock.InStep = false;
        // A scene comes or goes between the same two steps at any frame pace: the steps still owed wait for it.
        if (Service<World>().IsSceneChangeDue())
            break;
    }
    RunStage(loop, Stage::Update);
    RunStage(loop, Stage::LateUpdate);
    RunStage(loop, Stage::Render);
    if (FrameProfile::IsEnabled())
        FrameProfile::EndFrame(clock.Frames,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void Engine::Run() {
    auto last = std::chrono::steady_clock::now();
    while (!quitRequested) {
        const auto now = std::chrono::steady_clock::now();
        // Kept up to date even while a frame timer is set, so that going back to the wall clock
        // makes no leap.
        const std::chrono::duration<double> elapsed = now - std::exchange(last, now);
        RunFrame(frameTimer ? frameTimer() : elapsed.count());
    }
}

void Engine::SetFocused(bool value) {
    // A repeated report of the same state stops here.
    if (std::exchange(focused, value) == value)
        return;
    Service<World>().Notify("OnApplicationFocus",
                            [value](Component& component) { component.OnApplicationFocus(value); });
    OnFocus.Emit(value);
}

void Engine::SetPaused(bool value) {
    if (std::exchange(paused, value) == value)
        return;
    Service<World>().Notify("OnApplicationPause",
                            [value](Component& component) { component.OnApplicationPause(value); });
    OnPause.Emit(value);
}

}
