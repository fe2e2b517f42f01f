// A game killed at any moment starts again from its last save or the one before, with every clone. "save-loop"
// records, deletes, saves and rides until it is killed, and "clear-loop" clears its save slot in the main menu, starts
// a new game and plays it back to the menu; both note in a journal in the data folder what each save is to hold before
// it begins, and what each clear is to leave. "save-check" starts the game that either left and compares the two.

#include "core/harness/GameHarness.h"
#include "core/serialization/SaveManager.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/SolutionFiles.h"
#include "scenarios/Menus.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

#include <fstream>
#include <unistd.h>

namespace vessen::inline script {
namespace {

constexpr std::array Rooms{Garden, Study};
/// A room's clones go up to this many and then down again, so that a save can hold fewer than the one before.
constexpr size_t MostClones = 4;

/// The data folder of this run, which Prepare is told of.
Path& DataFolder() {
    static Path folder;
    return folder;
}

Path JournalFile() {
    return DataFolder() / "journal.txt";
}

/// What the journal says of the rooms after some of its lines.
struct Expected {
    /// None after a clear: a new game starts where the game begins it.
    std::string Room;
    /// The clones of each room that a save held. A room only seen at the start may have no file yet.
    std::map<std::string, size_t, std::less<>> Clones;
    std::set<std::string, std::less<>> Saved;
};

struct Line {
    /// A start, a save about to begin, or a save slot about to be cleared.
    enum class Kind { Start, Save, Clear } What = Kind::Start;
    std::string Room = "-";
    size_t Clones = 0;
};
constexpr std::array KindNames{"start", "save", "clear"};

/// Writes the line out of the process at once, so that a kill cannot take it back.
void Note(const Line& line) {
    std::ofstream journal(JournalFile(), std::ios::app);
    journal << KindNames[static_cast<size_t>(line.What)] << ' ' << line.Room << ' ' << line.Clones << '\n';
    journal.flush();
    Expect(journal.good(), "the journal to be written");
}

/// Its whole lines: the last may have been cut short by the kill, before its save began.
std::vector<Line> ReadJournal() {
    std::vector<Line> lines;
    std::ifstream journal(JournalFile());
    std::string text;
    while (std::getline(journal, text) && !journal.eof()) {
        std::istringstream words(text);
        Line line;
        std::string kind;
        words >> kind >> line.Room >> line.Clones;
        const auto named = std::ranges::find(KindNames, kind);
        Expect(!words.fail() && named != KindNames.end(), fmt::format("a journal line, not [{}]", text));
        line.What = static_cast<Line::Kind>(named - KindNames.begin());
        lines.push_back(line);
    }
    return lines;
}

Expected After(std::span<const Line> lines) {
    Expected expected;
    for (const Line& line : lines) {
        if (line.What == Line::Kind::Clear) {
            expected = {};
            continue;
        }
        expected.Room = line.Room;
        expected.Clones[line.Room] = line.Clones;
        if (line.What == Line::Kind::Save)
            expected.Saved.insert(line.Room);
    }
    return expected;
}

/// Before a save: what it is to hold, and a line on the output for whoever waits to kill the game while it saves.
void NoteSave() {
    Note({.What = Line::Kind::Save, .Room = CurrentRoom().Name(), .Clones = CurrentRoom().Assistants().size()});
    fmt::print("saving\n");
    std::fflush(stdout);
}

Routine Wave(Player& player) {
    co_await player.Right.Reach(player.HeadPosition() + Vector3(0.35f, 0.1f, 0.3f));
    co_await player.Right.Rest();
}

/// Where no clone stands yet, so that the one to be deleted stands clear.
Routine RecordAnother(Player& player) {
    const size_t clones = CurrentRoom().Assistants().size();
    co_await player.WalkTo(player.Room().TransformPoint({-0.9f + 0.6f * static_cast<float>(clones), 0.0f, -0.3f}));
    co_await Record(player, Wave(player));
    co_await player.WalkTo(player.Room().TransformPoint({0.0f, 0.0f, 0.6f}));
}

void KeepDataFolder(const Path& folder) {
    DataFolder() = folder;
}

void BeginAfresh(const Path& folder) {
    KeepDataFolder(folder);
    std::filesystem::remove(JournalFile());
    BeginWithRoomsOpen(folder);
}

/// The same from the main menu, where a new game, too, begins with the opening over.
void BeginAfreshInTheMenu(const Path& folder) {
    BeginAfresh(folder);
    Files::Write(folder / "Settings/VessenCoreSettings.json", R"({"PlayFromBeginningOfGame": false})");
}

}

VESSEN_SCENARIO(SaveLoop, .Name = "save-loop", .StartScene = MainScene, .Test = false, .Prepare = BeginAfresh) {
    co_await WaitForRoom();
    Note({.Room = CurrentRoom().Name(), .Clones = CurrentRoom().Assistants().size()});
    co_await EnterRoom(player);
    co_await ChooseLength(player, 1);
    bool growing = true;
    for (int round = 0;; ++round) {
        const size_t clones = CurrentRoom().Assistants().size();
        growing = clones < MostClones && (growing || clones == 0);
        if (growing)
            co_await RecordAnother(player);
        else
            co_await DeleteClone(player, NewestClone());
        NoteSave();
        co_await player.Save();
        if (round % 2 == 1) {
            co_await GoToLift(player);
            // The lift saves the room before it leaves.
            NoteSave();
            co_await Ride(player, CurrentRoom().Name() == Rooms[0] ? Rooms[1] : Rooms[0]);
            co_await EnterRoom(player);
        }
    }
}

VESSEN_SCENARIO(ClearLoop, .Name = "clear-loop", .StartScene = FirstScene, .Test = false,
                .Prepare = BeginAfreshInTheMenu) {
    const std::string clear = "Panels/Left/Slots/Clear";
    for (;;) {
        co_await Arrive("MainMenu");
        co_await OpenSettings(player);
        co_await Click(player, clear);
        Note({.What = Line::Kind::Clear});
        Log::Info("(Survival) Clearing the save slot");
        co_await Click(player, clear);
        ExpectText(Start, "New Game");
        co_await Click(player, Start);
        co_await Arrive("Main");
        co_await WaitForRoom();
        Note({.Room = CurrentRoom().Name(), .Clones = CurrentRoom().Assistants().size()});
        // The new game's first save, then one with clones, then the one that the way back to the menu makes.
        NoteSave();
        co_await player.Save();
        co_await EnterRoom(player);
        co_await ChooseLength(player, 1);
        for (int clone = 0; clone < 2; ++clone)
            co_await RecordAnother(player);
        NoteSave();
        co_await player.Save();
        co_await player.Left.Press(Button::Menu);
        co_await Wait(0.5f);
        NoteSave();
        co_await Click(player, "PauseMenu/Settings/ReturnToMenu");
    }
}

/// Over a played profile on a disk that "ballast" in the data folder fills, or that is mounted read-only: a clone
/// recorded there stays when the lift cannot save its room and says why, and so does the pause menu's way back to the
/// main menu; once the ballast is gone, or the disk can be written again (which whoever runs it sees to), the ride
/// writes every clone. No test runs it: it needs a disk of its own.
VESSEN_SCENARIO(FullDisk, .Name = "full-disk", .StartScene = MainScene, .Test = false, .Prepare = KeepDataFolder) {
    co_await WaitSteps(2);
    co_await WaitForRoom();
    const std::string room(CurrentRoom().Name());
    co_await EnterRoom(player);
    co_await ChooseLength(player, 1);
    co_await player.WalkTo(player.Room().TransformPoint({0.3f, 0.0f, 0.0f}));
    co_await Record(player, Wave(player));
    const size_t clones = CurrentRoom().Assistants().size();
    // The room's file, and the profile's where the disk has no room left for it either, at each save.
    player.ExpectError("could not be written");
    player.AllowError("could not be written");
    player.ExpectError("its clones could not be saved");
    co_await CallRoom(player, room == Garden ? Study : Garden);
    co_await player.Right.Rest();
    co_await WaitForRoom();
    ExpectEqual(std::string(CurrentRoom().Name()), room, "the room that could not be saved");
    ExpectEqual(CurrentRoom().Assistants().size(), clones, "its clones");
    player.Shot("lift-stays");
    co_await player.Left.Press(Button::Menu);
    co_await Wait(0.5f);
    co_await Click(player, "PauseMenu/Settings/ReturnToMenu");
    co_await Wait(5.0f);
    Expect(!Scenes::Find("MainMenu"), "the pause menu to stay in the game that could not be saved");
    ExpectEqual(CurrentRoom().Assistants().size(), clones, "the clones after the way back to the menu was refused");
    player.Shot("menu-stays");
    co_await Click(player, "PauseMenu/Settings/Resume");
    std::error_code readOnly;
    std::filesystem::remove(DataFolder() / "ballast", readOnly);
    co_await WaitUntil([] { return ::access(GameHarness::Instance()->SaveProfileFolder.c_str(), W_OK) == 0; },
                       "the save folder to take writes", 600.0f);
    co_await Ride(player, room == Garden ? Study : Garden);
    const SolutionFiles::Solution left = SolutionFiles::ReadLatest(room);
    ExpectEqual(left.Clones ? left.Clones->Recordings.size() : 0, clones, "the clones written when space came back");
}

VESSEN_SCENARIO(SaveCheck, .Name = "save-check", .StartScene = MainScene, .Test = false, .Prepare = KeepDataFolder) {
    const std::vector<Line> lines = ReadJournal();
    // The first step restores the profile, and the room's first its own values: a save that one of them finds damaged
    // starts the game again from the one before.
    co_await WaitSteps(2);
    co_await WaitForRoom();
    co_await WaitSteps(2);
    co_await WaitForRoom();
    // What the player sees of the save brought back, when asked for pictures.
    player.Shot("started");
    if (lines.empty())
        co_return;
    // The last line's save may or may not have landed, and a room's clones are saved apart from the rest.
    const Expected before = After(std::span(lines).first(lines.size() - 1)), after = After(lines);
    const std::string room(CurrentRoom().Name());
    const auto inRoom = [&](const Expected& expected) { return expected.Room.empty() || room == expected.Room; };
    Expect(inRoom(after) || (lines.size() > 1 && inRoom(before)),
           fmt::format("the room of the last save or the one before, not {}", room));
    // Rooms' files without the save that they go with, as a slot half cleared would leave, start a new game.
    const bool played = SaveManager::Instance()->CurrentSaveState.HasGlobal(PlatformManager::CurrentPlatformKey);
    const auto whole = [&](const Expected& expected) { return expected.Saved.empty() || played; };
    Expect(whole(after) || (lines.size() > 1 && whole(before)), "the save that the rooms' files go with");
    for (const std::string_view each : Rooms) {
        const std::string name(each);
        const SolutionFiles::Solution file = SolutionFiles::ReadLatest(name);
        std::optional<size_t> clones;
        if (name == room)
            clones = CurrentRoom().Assistants().size();
        else if (file.Clones)
            clones = file.Clones->Recordings.size();
        const auto held = [&](const Expected& expected) {
            const auto counted = expected.Clones.find(name);
            if (!expected.Saved.contains(name) && !file.Clones)
                return counted == expected.Clones.end() || !clones || clones == counted->second;
            return counted != expected.Clones.end() && clones == counted->second;
        };
        Expect(held(after) || (lines.size() > 1 && held(before)),
               fmt::format("{} to hold the clones of the last save or the one before, not {}", name,
                           clones ? fmt::to_string(*clones) : "none"));
    }
}

}
