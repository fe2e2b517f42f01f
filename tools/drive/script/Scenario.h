#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// A scripted game, from its first scene to a verdict.
struct Scenario {
    std::string_view Name;
    /// Where the game starts, and restarts.
    std::string_view StartScene;
    /// A developer's scene opened beside it, as they open one with the game, or none.
    std::string_view Beside;
    /// Tests run it at 80 and 90 Hz as well as at 72.
    bool AllRates = false;
    /// A new game opens with its night and its lessons. Other scenarios that start in the hub begin where those are
    /// done: their settings say the game is not played from its beginning, unless Prepare writes the core settings
    /// itself.
    bool FromTheBeginning = false;
    /// Every frame is drawn, off screen, as for a player's eyes: for what reads pictures, such as a film camera.
    bool Draws = false;
    /// Played in a real window, by the keyboard and mouse events that it reads, as a person at the desk plays: it needs
    /// a display, and frames of several steps each, since software drawing is slow.
    bool Window = false;
    /// Off for one that only another program runs, such as one that plays until it is killed.
    bool Test = true;
    /// Fills the data folder before the game first starts: settings, or a save to begin from.
    void (*Prepare)(const std::filesystem::path& dataFolder) = nullptr;
    std::function<Routine(Player&)> Play = nullptr;

    /// By name.
    static const std::map<std::string_view, Scenario>& All();
    static bool Register(Scenario scenario, Routine (*play)(Player&));
};

}

/// Defines a scenario, a routine of `Player& player`. The further arguments are the members of Scenario:
///     VESSEN_SCENARIO(CloneLever, .Name = "clone-lever", .StartScene = "Assets/Dev/Playground") { ... }
#define VESSEN_SCENARIO(Function, ...)                                                                                 \
    static ::vessen::Routine Function(::vessen::Player& player);                                                       \
    [[maybe_unused]] static const bool listed##Function = ::vessen::Scenario::Register({__VA_ARGS__}, &Function);      \
    static ::vessen::Routine Function(::vessen::Player& player)
