/*
 * Plays the launch from the walk to the clock to the main menu after the outro, and checks that
 * nothing becomes possible too early. LaunchTheSeed tries the lever in vain, then runs
 * ChartTheStars, PullTheLaunchLever and WatchTheOutro, an order that the room itself demands,
 * since the lever cannot be taken until the chart has ended. Between these it follows two marks of
 * a finished game: the preference, due with the outro, and the achievement, due with the menu.
 */
#include "game/story/Launch.h"
#include "core/hud/GlobalFade.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/system/Preferences.h"
#include "game/achievements/LocalAchievements.h"
#include "game/clock/OrbInteraction.h"
#include "game/dialogue/DialogueManager.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "scenarios/Clock.h"
#include "scenarios/Launch.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

/// Round the well to the clock, between the stems' roots, and back.
constexpr std::array<Vector3, 4> ToTheClock{Vector3{-6.2f, 0.0f, 2.6f}, Vector3{-7.7f, 0.0f, 0.0f},
                                            Vector3{-4.6f, 0.0f, -4.6f}, Vector3{0.0f, 0.0f, -8.1f}};

// Reads the preference afresh at each call, so a polled wait sees it change from 0 to 1.
int Finished() {
    return Preferences::GetInt(LaunchFlow::FinishedGamePreference);
}

Ref<KVRLever> Lever() {
    return Find<KVRLever>("Room/Lever");
}

}

Routine ChartTheStars(Player& player) {
    const Ref<OrbInteractionManager> clock = FindObjectOfType<OrbInteractionManager>();
    co_await GoToLift(player);
    for (const Vector3& place : ToTheClock)
        co_await player.Teleport(place);
    // The clock becomes enabled when the player comes to it, so this also confirms that the path
    // has ended close enough.
    co_await WaitUntil([&] { return clock->IsEnabled(); }, "the stars to rise at the clock", 2.0f);
    co_await Wait(3.0f);
    co_await player.Face(Find("ClockOrbs/Carriage/Middle"));
    player.Shot("stars-risen");
    co_await player.LookAt(Find("Room/Stars/S4"));
    player.Shot("chart-lit");

    co_await player.Face(Find("ClockOrbs/Carriage/Middle"));
    // The left hand turns the left dial; the right hand turns the other two.
    for (const std::string_view dial : {"Left", "Middle", "Right"})
        co_await TurnOntoMark(dial == "Left" ? player.Left : player.Right, dial);
    Expect(clock->Engaged(), "the clock to run once every star is on its mark");
    const Ref<PlayableDirector> chart = FindObjectOfType<LaunchFlow>()->GetComponent<PlayableDirector>();
    // Checked straight after the last dial, while the chart still plays; after the wait below, the
    // lever's refusal could no longer be seen.
    Expect(chart->IsPlaying() && !Lever()->Handle->CanBeGrabbed, "the lever to wait for the chart to end");
    co_await player.LookAt(Find("Room/Seed"));
    co_await Wait(2.0f);
    player.Shot("chart-complete");
    co_await WaitUntil([&] { return !chart->IsPlaying(); }, "the chart to end", 10.0f);

    // The last place is where the player already stands, so the way back skips it and starts at
    // the third, (-4.6, 0, -4.6).
    for (auto place = ToTheClock.rbegin() + 1; place != ToTheClock.rend(); ++place)
        co_await player.Teleport(*place);
    co_await GoToLift(player);
    co_await EnterRoom(player);
}

// Reaches and squeezes instead of using Grab, so that a lever which refuses the hand is a valid
// outcome. The point lies 0.36 up the handle in its own space. The hand stays closed, and the
// caller has to release it.
Routine TryTheLaunchLever(Player& player) {
    co_await player.Teleport(Vector3(0.0f, 0.0f, -0.5f));
    co_await player.LookAt(Lever()->Handle);
    co_await player.Right.Reach(Lever()->Handle->GetTransform().TransformPoint({0.0f, 0.36f, 0.0f}));
    co_await player.Right.Squeeze();
}

// The try brings the player and the hand to the knob; the release then opens the hand, so that
// Pull starts from an open one.
Routine PullTheLaunchLever(Player& player) {
    co_await TryTheLaunchLever(player);
    co_await player.Right.Release();
    co_await player.Right.Pull(Lever());
    co_await player.Right.Rest();
}

Routine ReadTheKeepersLog(Player& player) {
    const Ref<PlayableDirector> timeline = Find<PlayableDirector>("Outro");
    co_await WaitUntil([&] { return timeline->State() == PlayState::Paused; }, "the timeline to wait for the log",
                       25.0f);
    co_await Wait(1.5f);
    player.Shot("log");
    // Read once, before the loop, so a slow drift over all three lines would add up against the
    // same small tolerance.
    const double held = timeline->Time();
    // The time is compared before each press, so the third press is free to set the timeline going
    // again.
    for (int line = 0; line < 3; ++line) {
        co_await Wait(1.5f);
        ExpectNear(static_cast<float>(timeline->Time()), static_cast<float>(held), 1e-4f, "the seed to wait");
        co_await player.Right.Press(Button::Primary);
    }
    co_await WaitUntil([&] { return timeline->State() == PlayState::Playing; }, "the seed to sail on", 2.0f);
}

Routine WatchTheOutro(Player& player) {
    co_await Wait(4.0f);
    co_await player.LookAt(player.HeadPosition() + Vector3(0.0f, -0.1f, 1.0f));
    player.Shot("outro");
    co_await ReadTheKeepersLog(player);
    co_await WaitUntil([] { return static_cast<bool>(Scenes::Find("MainMenu")); }, "the main menu", 60.0f);
    co_await Wait(1.0f);
    player.Shot("menu");
}

VESSEN_SCENARIO(LaunchTheSeed, .Name = "launch", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    Expect(Finished() == 0, "a game not yet finished");
    co_await WaitForRoom();
    co_await GoToLift(player);
    co_await Ride(player, LaunchRoom);
    co_await EnterRoom(player);
    co_await player.LookAt(Find("Room/Seed"));
    player.Shot("room");

    const Ref<OrbInteractionManager> clock = FindObjectOfType<OrbInteractionManager>();
    co_await TryTheLaunchLever(player);
    // Asked while the hand is still closed; after the release it would be empty whatever the lever
    // had done.
    Expect(!player.Right.Held(), "the lever to stay out of reach before the chart");
    co_await player.Right.Release();
    co_await player.Right.Rest();
    Expect(!clock->IsEnabled(), "the clock's stars to lie still until the player comes to it");

    co_await ChartTheStars(player);
    co_await PullTheLaunchLever(player);

    const Ref<DialogueSceneAsset> launch = FindObjectOfType<LaunchFlow>()->LaunchDialogue;
    co_await WaitUntil([&] { return DialogueManager::Instance()->PlayingScene() == launch; },
                       "the launch to be told at once", 3.0f);
    co_await player.LookAt(Find("Room/Seed"));
    player.Shot("told");
    co_await WaitUntil([] { return GlobalFade::FadeToBlack().Get() < 0.02f; }, "black", 120.0f);
    player.Shot("black");

    // The wait's condition doubles as a watch. Each poll before the outro has loaded notes whether
    // the mark is already set, and `early` then stays true. A single check after the wait would
    // read 1 in either case.
    bool early = false;
    co_await WaitUntil(
        [&] {
            const Ref<Scene> outro = Scenes::Find("Outro");
            if (outro && outro->IsLoaded())
                return true;
            early = early || Finished() != 0;
            return false;
        },
        "the outro", 15.0f);
    Expect(!early, "the game to count as finished only once the outro has loaded");
    ExpectEqual(Finished(), 1, "the finished game's mark");
    Expect(!Service<LocalAchievements>().IsUnlocked("StoryComplete"), "the achievement to wait for the menu");
    co_await WatchTheOutro(player);
    Expect(Service<LocalAchievements>().IsUnlocked("StoryComplete"), "the story to be complete");
}

}
