// A game killed at any moment starts again from its last save or the one before, with every clone. "save-loop"
// records, deletes, saves and rides until it is killed, and notes in a journal in the data folder what each save is
// to hold before it begins; "save-check" starts the game that it left and compares the two.

#include "core/serialization/SaveManager.h"
#include "game/platforms/SolutionFiles.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

#include <fstream>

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
    std::string Room;
    /// The clones of each room that a save held. A room only seen at the start may have no file yet.
    std::map<std::string, size_t, std::less<>> Clones;
    std::set<std::string, std::less<>> Saved;
};

struct Line {
    bool Save = false;
    std::string Room;
    size_t Clones = 0;
};

/// Writes the line out of the process at once, so that a kill cannot take it back.
void Note(const Line& line) {
    std::ofstream journal(JournalFile(), std::ios::app);
    journal << (line.Save ? "save" : "start") << ' ' << line.Room << ' ' << line.Clones << '\n';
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
        Expect(!words.fail() && (kind == "save" || kind == "start"), fmt::format("a journal line, not [{}]", text));
        line.Save = kind == "save";
        lines.push_back(line);
    }
    return lines;
}

Expected After(std::span<const Line> lines) {
    Expected expected;
    for (const Line& line : lines) {
        expected.Room = line.Room;
        expected.Clones[line.Room] = line.Clones;
        if (line.Save)
            expected.Saved.insert(line.Room);
    }
    return expected;
}

/// Before a save: what it is to hold, and a line on the output for whoever waits to kill the game while it saves.
void NoteSave() {
    Note({.Save = true, .Room = CurrentRoom().Name(), .Clones = CurrentRoom().Assistants().size()});
    fmt::print("saving\n");
    std::fflush(stdout);
}

Routine Wave(Player& player) {
    co_await player.Right.Reach(player.HeadPosition() + Vector3(0.35f, 0.1f, 0.3f));
    co_await player.Right.Rest();
}

void KeepDataFolder(const Path& folder) {
    DataFolder() = folder;
}

void BeginAfresh(const Path& folder) {
    KeepDataFolder(folder);
    std::filesystem::remove(JournalFile());
    BeginWithRoomsOpen(folder);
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
        if (growing) {
            // Each where the player is not, for the one to be deleted to stand clear.
            co_await player.WalkTo(
                player.Room().TransformPoint({-0.9f + 0.6f * static_cast<float>(clones), 0.0f, -0.3f}));
            co_await Record(player, Wave(player));
            co_await player.WalkTo(player.Room().TransformPoint({0.0f, 0.0f, 0.6f}));
        } else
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

VESSEN_SCENARIO(SaveCheck, .Name = "save-check", .StartScene = MainScene, .Test = false, .Prepare = KeepDataFolder) {
    const std::vector<Line> lines = ReadJournal();
    // The first step restores the profile.
    co_await WaitSteps(2);
    co_await WaitForRoom();
    if (lines.empty())
        co_return;
    // The last line's save may or may not have landed, and a room's clones are saved apart from the rest.
    const Expected before = After(std::span(lines).first(lines.size() - 1)), after = After(lines);
    const std::string room(CurrentRoom().Name());
    Expect(room == after.Room || (lines.size() > 1 && room == before.Room),
           fmt::format("the room of the last save or the one before, not {}", room));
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
