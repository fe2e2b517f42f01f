#pragma once

#include "engine/reflect/Signal.h"
#include "engine/system/Files.h"
#include "engine/system/FrameLoop.h"
#include "engine/system/Service.h"

namespace vessen::inline engine {

enum class DisplayMode { None, Offscreen, Window };
enum class SoundMode { None, Loopback, Device };

struct EngineConfig {
    /// Folders that hold an "Assets" folder, searched in order.
    std::vector<Path> AssetRoots;
    /// Where saves, settings and preferences live.
    Path DataFolder;
    std::string Title;
    DisplayMode Display = DisplayMode::None;
    /// Pixels of the window as it opens.
    int WindowWidth = 1280, WindowHeight = 720;
    SoundMode Sound = SoundMode::None;

    /// The checkout and the baked folder of the build that this program lies in, and $XDG_DATA_HOME/<title>.
    static EngineConfig ForThisProgram(std::string title);
};

/// One run of the engine: it starts when made and shuts down when destroyed. One at a time in a process.
class Engine {
public:
    /// The application lost or regained the focus, was paused or resumed, is about to quit.
    Signal<bool> OnFocus, OnPause;
    Signal<> OnQuitting;

    /// Runs the start hooks; what one of them throws ends the run and is passed on.
    explicit Engine(EngineConfig config);
    Engine(const Engine&) = delete;
    ~Engine();

    static Engine& Current();

    const EngineConfig& Config() const { return config; }
    FrameLoop& Loop() { return loop; }

    /// One frame that accounts for so much real time.
    void RunFrame(double realSeconds);
    /// Frames until Quit, paced by the frame timer.
    void Run();
    /// Replaces the wall clock in Run: a display that paces frames itself waits in it and answers the frame's length.
    void SetFrameTimer(std::function<double()> timer) { frameTimer = std::move(timer); }

    /// Ends Run after this frame.
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    /// For the window and the headset to report; a change is passed on to the signals and to the components.
    void SetFocused(bool value);
    void SetPaused(bool value);
    bool IsFocused() const { return focused; }

private:
    void ShutDown();

    EngineConfig config;
    FrameLoop loop;
    std::function<double()> frameTimer;
    bool quitRequested = false;
    bool focused = true;
    bool paused = false;
};

/// When a start hook runs. Those of one rank run in the order of their names.
enum class StartRank { Platform, Engine, Game };

namespace detail {
bool AddStartHook(StartRank rank, std::string_view name, void (*hook)(Engine&));
}

}

/// Defines a function of `Engine& engine` that every engine runs as it starts: the place to insert phases.
#define VESSEN_START_HOOK(Name, rank)                                                                                  \
    static void Name(::vessen::Engine& engine);                                                                        \
    [[maybe_unused]] static const bool hooked##Name = ::vessen::engine::detail::AddStartHook(rank, #Name, &Name);      \
    static void Name([[maybe_unused]] ::vessen::Engine& engine)
