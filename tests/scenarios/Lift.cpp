/*
 * Plays one long session on the lift between the Garden and the Study, checking that clones
 * recorded in a room leave, return and are stored with it. The stages share the profile's files
 * and run in a fixed order: three clones are recorded first, and the save and quit stages count on
 * exactly three on file. After those the room is filled to its limit, and last of all its file is
 * cut in half, to see the previous generation step in.
 */
#include "scenarios/Lift.h"
#include "core/harness/GameHarness.h"
#include "core/hud/HelpBubble.h"
#include "core/serialization/SaveManager.h"
#include "engine/ui/TextBlock.h"
#include "game/achievements/LocalAchievements.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformTransition.h"
#include "game/platforms/PuzzleArea.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Rooms.h"
#include "script/Scenario.h"
#include "utilities/general/Utils.h"

namespace vessen::inline script {
namespace {

// An ending picks the generation: ".assistants.previous" finds the one before the current file,
// ".assistants.damaged" the one set aside as unreadable.
std::vector<Path> GardenFiles(std::string_view ending = ".assistants") {
    return Utils::LatestFiles(GameHarness::Instance()->SaveProfileFolder, fmt::format("*_{}{}", Garden, ending));
}

void ExpectThreeOnFile() {
    ExpectEqual(GardenFiles().size(), 1u, "the number of the Garden's files");
    ExpectEqual(AssistantSet::FromJson(Files::Read(GardenFiles().front())).Recordings.size(), 3u,
                "the recordings on file");
}

void ExpectClones(size_t count) {
    ExpectEqual(CurrentRoom().Assistants().size(), count, "the room's clones");
}

bool IsRiding() {
    return PlatformTransition::Instance()->ChangingPlatforms();
}

Routine Wave(Player& player) {
    co_await player.Right.Reach(player.HeadPosition() + Vector3(0.35f, 0.1f, 0.3f));
    co_await player.Right.Rest();
}

Routine LeaveThreeClones(Player& player) {
    for (const float x : {-0.7f, 0.0f, 0.7f}) {
        co_await player.WalkTo({x, 0.0f, -0.3f});
        co_await Record(player, Wave(player));
    }
    int exits = 0;
    // Subscribed after the recordings, so walking between the three spots is not counted, and the
    // one exit has to come from the way to the lift.
    const ScopedSubscription counter = Find<PuzzleArea>("Room")->OnPlayerExit.Subscribe([&exits] { ++exits; });
    co_await GoToLift(player);
    ExpectEqual(exits, 1, "the times that the player left the puzzle area");
    player.Shot("garden");

    co_await Ride(player, Study);
    player.Shot("study");
    Expect(Assistant::AllAssistants().empty(), "the Garden's clones to have gone with it");
    ExpectThreeOnFile();
}

Routine ClonesRiseWithTheirRoom(Player& player) {
    co_await CallRoom(player, Garden);
    // The Study has no clones, so the first one to show up means that the Garden's content is
    // there to be looked at, while the ride still goes on.
    co_await WaitUntil([] { return !Assistant::AllAssistants().empty(); }, "the clones to return");
    const Ref<Transform> room = CurrentRoom().Content()->GetTransform();
    player.Shot("well");
    Expect(room->Position().y < -10.0f, "the Garden to start from the bottom of the well");
    for (int step = 0; IsRiding(); ++step) {
        ExpectClones(3);
        // A clone's own transform stands at the room's origin, wherever the clone was recorded, so
        // all three must match the room's position to a millimetre at each step.
        for (const Ref<Assistant>& clone : CurrentRoom().Assistants())
            ExpectNear(clone->GetTransform().Position(), room->Position(), 0.001f, "a clone's floor");
        if (step == StepsFor(2.2f))
            player.Shot("rising");
        co_await WaitSteps(1);
    }
    ExpectNear(room->Position(), Vector3(), 0.0f, "the room at rest");
    Expect(!CurrentRoom().Content()->AssistantsRoot()->Parent(), "the clones to have stepped off the lift");
}

/// As the system does when it pauses the game: the headset cannot be taken off so often.
Routine SaveAtEveryStep(Player& player, std::string_view room) {
    co_await CallRoom(player, room);
    while (IsRiding()) {
        co_await SaveManager::Instance()->RequestAndWaitForWrittenSave();
        ExpectThreeOnFile();
    }
}

Routine BeIn(Player& player, std::string_view room) {
    co_await WaitForRoom();
    if (CurrentRoom().Name() != room)
        co_await Ride(player, room);
}

/// While sinking, while rising, and at every step of the swap between them.
Routine QuitDuringRides(Player& player, std::string_view from, std::string_view to) {
    // PlatformManager's flag covers the swap alone, where IsRiding goes by PlatformTransition for
    // the whole ride.
    const auto isSwapping = [] { return PlatformManager::Instance()->ChangingPlatforms(); };
    bool swapped = false;
    // Round -1 quits right after the call, round 0 as the swap begins, and each later round one
    // step further in. Were the swap over after 4 steps, rounds 4 and 5 would end just beyond it,
    // bringing beyond to 2, and round 6, the last, would quit two seconds after the swap was first
    // seen.
    for (int steps = -1, beyond = 0; beyond < 3; ++steps, beyond += swapped) {
        co_await BeIn(player, from);
        co_await CallRoom(player, to);
        if (steps >= 0) {
            co_await WaitUntil(isSwapping, "the swap");
            co_await WaitSteps(beyond < 2 ? steps : StepsFor(2.0f));
            swapped = !isSwapping();
        }
        co_await player.QuitAndStart();
        co_await WaitForRoom();
        ExpectThreeOnFile();
        ExpectClones(CurrentRoom().Name() == Garden ? 3 : 0);
    }
}

Routine CutOffTheFile(Player& player) {
    co_await GoToLift(player);
    player.Shot("full");
    co_await Ride(player, Study);
    const std::string whole = Files::Read(GardenFiles().at(0)), half = whole.substr(0, whole.size() / 2);
    const size_t earlier =
        AssistantSet::FromJson(Files::Read(GardenFiles(".assistants.previous").at(0))).Recordings.size();
    Files::Write(GardenFiles().at(0), half);
    // Announced before the ride, since it is the ride back that reads the cut-off file.
    player.ExpectError("Could not read the solution");
    co_await Ride(player, Garden);
    // The generation before the damaged one stands in for it.
    ExpectClones(earlier);
    Expect(BubbleSays("This room's last save could not be read"), "the player to be told");
    player.Shot("restored");
    co_await player.Save();
    Expect(Files::Read(GardenFiles(".assistants.damaged").at(0)) == half, "the cut-off file to be kept");
}

}

// Clones already in the room count towards the 25: after the lift's earlier stages it holds three,
// so the loop records 22.
Routine FillTheRoom(Player& player) {
    co_await EnterRoom(player);
    co_await ChooseLength(player, 1);
    while (CurrentRoom().Assistants().size() < 25)
        co_await Record(player, WaitSteps(1));
    Expect(!Service<LocalAchievements>().IsUnlocked("MaxClonesOnPlatform"), "no achievement before a refusal");

    co_await player.WalkTo({0.0f, 0.0f, 0.6f});
    co_await OffHand(player).Press(Button::Primary);
    Expect(!Cloning().IsRecording(), "the 26th recording to be refused");
    Expect(BubbleSays("Cannot create more clones, delete some first."), "the refusal's message");
    co_await player.LookAt(OffHand(player).Position(), 1.0f);
    player.Shot("refused");
    co_await Wait(3.0f);
    ExpectClones(25);
    Expect(Service<LocalAchievements>().IsUnlocked("MaxClonesOnPlatform"), "the achievement");
}

VESSEN_SCENARIO(Lift, .Name = "lift", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    ExpectEqual(CurrentRoom().Name(), Garden, "the first room");
    player.Shot("start");
    co_await LeaveThreeClones(player);
    co_await ClonesRiseWithTheirRoom(player);
    co_await SaveAtEveryStep(player, Study);
    co_await SaveAtEveryStep(player, Garden);
    co_await QuitDuringRides(player, Garden, Study);
    co_await QuitDuringRides(player, Study, Garden);
    co_await BeIn(player, Garden);
    co_await FillTheRoom(player);
    co_await CutOffTheFile(player);
}

}
