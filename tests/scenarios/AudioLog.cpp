/*
 * Plays the game's recorders through a simulated player and compares what is heard, subtitled,
 * shown in the scroller and queued on the radio with what is expected. Approach and Touch supply
 * the movements, while Playing, ShownIn and Queued read the resulting state from the dialogue
 * manager, the text blocks and the radio. One scenario pauses, resumes and interrupts recorders,
 * then steps through a scene without a voice. The other hears two tapes per room and answers the
 * call that follows on the balcony. The steps share one running game, so a later check can depend
 * on the scene that an earlier routine left playing.
 */
#include "game/dialogue/AudioLog.h"
#include "core/audio/FmodEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueScroller.h"
#include "game/dialogue/SubtitleDisplay.h"
#include "game/menus/PauseMenu.h"
#include "game/story/BalconyRadio.h"
#include "game/story/StoryFlows.h"
#include "kappel/controls/Buttons.h"
#include "scenarios/Balcony.h"
#include "scenarios/Bell.h"
#include "scenarios/Launch.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

/// The latest start of each event.
struct Ears {
    // A new start under the same path replaces the old instance, so after a pause and resume the
    // lookup gives the resumed voice.
    std::map<std::string, EventInstance, std::less<>> Started;
    // Declared after the map so that it is destroyed first: no callback can reach a map that is
    // already gone. The callback captures this, so the object has to stay where it was built.
    // Starts from before its construction are not recorded.
    ScopedSubscription Listening = Service<AudioSystem>().OnStarted.Subscribe(
        [this](const EventInstance& instance) { Started[instance.Description()->Path] = instance; });

    // A path that has not been heard yields a default instance, which the lookup also inserts.
    EventInstance operator[](std::string_view path) { return Started[std::string(path)]; }
};

// Takes a snapshot of the queue in its order, so a caller that waits for a call has to ask again
// each time.
std::vector<Ref<DialogueSceneAsset>> Queued() {
    std::vector<Ref<DialogueSceneAsset>> scenes;
    for (const BalconyRadio::RadioScene& scene : Radio().Queue())
        scenes.push_back(scene.Scene);
    return scenes;
}

DialogueManager& Dialogue() {
    return *DialogueManager::Instance();
}

// An empty string stands for silence, which lets callers compare and wait without touching a scene
// pointer that may not be there.
std::string Playing() {
    return Dialogue().IsNotPlayingScene() ? "" : Dialogue().PlayingScene()->Identifier;
}

// Joins the visible texts without a separator. A text whose alpha is zero counts as hidden even
// while its component is enabled, so a faded-out subtitle reads as empty.
std::string ShownIn(Ref<GameObject> panel) {
    std::string shown;
    for (const Ref<TextBlock>& text : panel->GetComponentsInChildren<TextBlock>())
        if (text->IsActiveAndEnabled() && text->GetColor().a > 0.0f)
            shown += text->Text();
    return shown;
}

// The spot is 0.65 along the recorder's own negative z axis, so it follows the way the recorder is
// turned. Its height is dropped to 0 because the player is placed on the floor, however high the
// recorder sits.
Routine Approach(Player& player, Ref<AudioLog> recorder) {
    const Vector3 before = recorder->GetTransform().TransformPoint({0.0f, 0.0f, -0.65f});
    co_await player.Teleport({before.x, 0.0f, before.z});
    co_await player.Face(recorder);
}

// Passes through a point clear of the recorder before and after the key. The hand therefore ends
// away from the button, and the next Touch is a new contact instead of a continued one.
Routine Touch(Player& player, Ref<AudioLog> recorder) {
    const Vector3 key = recorder->Button->GetTransform().TransformPoint({0.0f, 0.0f, 0.09f});
    const Vector3 clear = recorder->GetTransform().TransformPoint({0.0f, 0.3f, -0.45f});
    co_await player.Right.Reach(clear);
    co_await player.Right.Reach(key);
    co_await player.Right.Reach(clear);
}

// Compares the panel with the subtitle assets after every step, using the voice's own position as
// the clock. A position of 2500 ms looks up the cue at 2.5 s. The scene must already be playing,
// since its layers are read at the start.
Routine CuesKeepTheirTimes(Player& player, EventInstance voice, float seconds) {
    const std::vector<Ref<SubtitleAsset>> layers = Dialogue().PlayingScene()->SubtitleLayers;
    ExpectEqual(layers.size(), 2u, "the subtitle layers of two speakers");
    int silentSteps = 0, spokenSteps = 0;
    for (int step = 0; step < StepsFor(seconds); ++step) {
        // The display reads the position in this step, before the voice moves on.
        const float time = static_cast<float>(voice.TimelinePosition()) / 1000.0f;
        co_await WaitSteps(1);
        // The first layer wins if both have a line at this time. If neither has one, cue is null
        // and the panel has to be empty.
        const SubtitleLine* cue = layers[0]->LineAt(time) ? layers[0]->LineAt(time) : layers[1]->LineAt(time);
        const std::string shown = ShownIn(SubtitleDisplay::Instance()->Viewport);
        Expect(cue ? shown.find(cue->GetLinesAsOne()) != shown.npos : shown.empty(),
               fmt::format("only the cue at {} s, not [{}]", time, shown));
        // Increments whichever counter fits this step and takes a picture when that counter
        // reaches three seconds' worth, so there can be one picture of speech and one of a pause.
        if (++(cue ? spokenSteps : silentSteps) == StepsFor(3.0f))
            player.Shot("subtitle");
    }
    // Without this, a stretch with no cues at all would pass, because an empty panel is right for
    // every silent step.
    Expect(silentSteps > 0 && spokenSteps > silentSteps, "both speech and pauses");
}

Routine PlayPauseAndResume(Player& player, Ref<AudioLog> recorder) {
    // Has to exist before the first touch, or the start of the voice would be missed.
    Ears ears;
    std::optional<int> pausedAt;
    co_await Approach(player, recorder);
    player.Shot("recorder");
    co_await Touch(player, recorder);
    ExpectEqual(Playing(), "fennick_arrives_1", "the scene of the recorder touched first");
    Expect(!recorder->Hint, "the hint to be gone");
    const std::string_view path = recorder->DialogueScene->AudioEvent.EventPath();
    ExpectNear(ears[path].Position(), recorder->GetTransform().Position(), 0.001f, "the voice's place");
    Expect(ears[FmodEvents::Snapshot_DialoguePlaying].State() == PlaybackState::Playing, "other sound to duck");
    co_await CuesKeepTheirTimes(player, ears[path], 12.0f);

    // Reads the position inside the callback, at the moment the log reports its end, rather than
    // after the waits that follow.
    const ScopedSubscription onPause =
        Dialogue().OnAudioLogFinish.Subscribe([&] { pausedAt = ears[path].TimelinePosition(); });
    co_await Touch(player, recorder);
    co_await Wait(0.5f);
    // Tests that the callback has run, not that the position is above zero: a pause at 0 ms would
    // still count.
    Expect(pausedAt && Playing().empty() && !ears[path].IsPlaying(), "a second touch to pause");
    // The first tape that stops brings a remark, a second later.
    co_await WaitUntil([] { return !Playing().empty(); }, "the remark on the first tape", 1.5f);
    ExpectEqual(Playing(), "chip_in_0", "the remark");
    co_await WaitUntil([] { return Playing().empty(); }, "the remark to end", 20.0f);
    co_await Wait(3.0f);
    Expect(!ears[FmodEvents::Snapshot_DialoguePlaying].IsPlaying(), "the ducking to end");
    ExpectEqual(ShownIn(SubtitleDisplay::Instance()->Viewport), "", "the subtitles of a paused log");

    // The position is checked as the voice starts, because it has already moved on once Touch
    // returns. With a pause at 12400 ms, a start from 12355 to 12445 ms passes. Other events start
    // too, hence the comparison of paths.
    const ScopedSubscription onResume = Service<AudioSystem>().OnStarted.Subscribe([&](const EventInstance& instance) {
        if (instance.Description()->Path == path)
            ExpectNear(static_cast<float>(instance.TimelinePosition()), static_cast<float>(*pausedAt), 45.0f,
                       "the place resumed, in ms");
    });
    co_await Touch(player, recorder);
    // Looks up the newest instance under the path; a position beyond the pause shows that the
    // voice carries on from there and has not begun again.
    Expect(ears[path].IsPlaying() && ears[path].TimelinePosition() > *pausedAt, "a third touch to resume");
}

// Plays the same three-line note twice: first advancing by button, then by the scroller's own
// timing.
Routine ReadUnvoicedScene(Player& player) {
    DialogueSceneAsset::Cast cast{{"YSOLDE", DialogueSpeaker::Ysolde()}, {"OTTARO", DialogueSpeaker::Ottaro()}};
    const Ref<DialogueSceneAsset> note = DialogueSceneAsset::ParseScriptFile(
        "A Note\nnote\nYSOLDE  Mind the third stair, it has opinions about heavy boots.\n  Wipe yours.\nOTTARO  Noted.",
        cast, false);
    const Ref<DialogueScroller> scroller = DialogueScroller::Instance();

    Dialogue().PlaySceneOneShot(note);
    for (size_t line = 0; line < note->Lines.size(); ++line) {
        // Longer than the 8 s the longest line is given in the timed run below, so a line that
        // moved on without the button would show up in the count.
        co_await Wait(12.0f);
        ExpectEqual(scroller->Lines.size(), line + 1, "the lines shown before the button");
        Expect(scroller->AcknowledgeButtonDisplay->IsActiveInHierarchy(), "the prompt");
        // The panel holds the current speaker's lines: one after the first, two after Ysolde's
        // second, then one again when Ottaro takes over.
        ExpectEqual(scroller->TextContent->GetTransform().Children().size(), line == 1 ? 2u : 1u,
                    "one speaker's lines");
        if (line == 1)
            player.Shot("scroller");
        co_await player.Right.Press(Button::Primary);
        Expect(!PauseMenu::Instance()->IsGamePaused(), "the press to leave the pause menu shut");
    }
    Expect(Playing().empty() && !scroller->CanvasObject->IsActiveSelf(), "the scene to end with its last line");

    Dialogue().PlaySceneOneShot(note, {.WaitForAcknowledge = false});
    // Ten words, then two, then one; a new speaker comes half a second later.
    for (const float expected : {0.5f, 8.0f, 3.5f + 0.5f, 3.5f}) {
        // Counts steps until another line appears or the scene ends. The second condition closes
        // the last round, where no line follows. Two words and one word both get 3.5 s, while ten
        // get 8 s.
        int steps = 0;
        for (const size_t shown = scroller->Lines.size(); scroller->Lines.size() == shown && !Playing().empty();
             ++steps)
            co_await WaitSteps(1);
        ExpectNear(static_cast<float>(steps), static_cast<float>(StepsFor(expected)), 2.0f,
                   "the steps until the next line");
    }
}

/// Both of the room's recorders, one after the other, each to its end; each reached by way of a place in the room,
/// where the way to it is not clear.
Routine HearBothTapes(Player& player, std::array<std::optional<Vector3>, 2> ways) {
    for (const auto& [side, way] : {std::pair{"Left", ways[0]}, {"Right", ways[1]}}) {
        const Ref<AudioLog> recorder = Find<AudioLog>(fmt::format("Room/Logs/{}", side));
        if (way)
            co_await player.Teleport(Find("Room")->GetTransform().TransformPoint(*way));
        co_await Approach(player, recorder);
        co_await Touch(player, recorder);
        // A recorder that never started would satisfy the wait below at once, so the start is
        // checked first.
        Expect(!Playing().empty(), fmt::format("the {} recorder to play", side));
        co_await WaitUntil([] { return Playing().empty(); }, "the tape to end", 600.0f);
    }
}

/// Out to the radio, answering its calls in turn until this one has been played.
Routine AnswerUntil(Player& player, Ref<DialogueSceneAsset> call) {
    // Filled by the subscription below, which is declared later and so ends before the list does.
    std::vector<Ref<DialogueSceneAsset>> finished;
    const ScopedSubscription listening = Radio().OnSceneFinish.Subscribe(
        [&](const BalconyRadio::RadioScene& scene) { finished.push_back(scene.Scene); });
    co_await GoOntoTheBalcony(player);
    // Each round needs one more finished scene than the calls answered before it: the first waits
    // for one, the second for two. Calls queued earlier are thus heard out until the wanted one is
    // in the list.
    for (int answered = 0; std::ranges::count(finished, call) == 0; ++answered) {
        Expect(answered < 6, fmt::format("[{}] among the first calls", call->Identifier));
        co_await WaitUntil(Calling, "the radio to ring", 10.0f);
        co_await StandAtTheRadio(player);
        co_await player.LookAt(Find("Radio/Knob/Lit"));
        co_await PressTheKnob(player);
        co_await WaitUntil([&] { return finished.size() > static_cast<size_t>(answered); }, "the call to end", 300.0f);
    }
}

}

// The second tape of the night the bell cracked, and the second of her last instructions, each bring a call.
VESSEN_SCENARIO(TapeCalls, .Name = "tape-calls", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    const Ref<BalconyFlow_AreYouTired> tired = Find<BalconyFlow_AreYouTired>("Story/AreYouTired");
    const Ref<BalconyFlow_LaunchingTheShip> launching = Find<BalconyFlow_LaunchingTheShip>("Story/LaunchingTheShip");
    using Ways = std::array<std::optional<Vector3>, 2>;
    // Each row holds a room, the detours to its left and right recorders in room coordinates, the
    // call expected, and the flow that queues it.
    const std::tuple<std::string_view, Ways, Ref<DialogueSceneAsset>, Ref<Flow>> rooms[] = {
        // Round the toll booth.
        {Belfry, Ways{Vector3(-2.0f, 0.0f, 0.6f), std::nullopt}, tired->AreYouTired, tired},
        {LaunchRoom, Ways{}, launching->DialogueScene, launching}};
    for (const auto& [room, ways, call, flow] : rooms) {
        co_await GoToLift(player);
        co_await Ride(player, room);
        co_await EnterRoom(player);
        co_await HearBothTapes(player, ways);
        co_await WaitUntil([&] { return std::ranges::count(Queued(), call) > 0; }, "the call after the tape", 5.0f);
        Expect(flow->IsFinished(), "the flow to be done once it has called");
        co_await GoToLift(player);
        co_await AnswerUntil(player, call);
        player.Shot(room);
        // Retraces the way onto the balcony in reverse, so that the next round sets out from
        // inside.
        co_await player.Teleport({0.0f, 0.0f, 9.9f});
        co_await player.Teleport({0.0f, 0.0f, 6.6f});
    }
}

// The order matters: the first routine leaves its recorder playing, which is the scene the second
// recorder then interrupts. Riding away afterwards has to silence that one in turn.
VESSEN_SCENARIO(AudioLogs, .Name = "audio-log", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    SubtitleDisplay::Instance()->SetSubtitleStyle(SubtitleChoice::Small);
    co_await PlayPauseAndResume(player, Find<AudioLog>("Room/Logs/Right"));

    const Ref<AudioLog> other = Find<AudioLog>("Room/Logs/Left");
    SubtitleDisplay::Instance()->SetSubtitleStyle(SubtitleChoice::Large);
    co_await Approach(player, other);
    ExpectEqual(Playing(), "fennick_arrives_1", "the scene that is about to be interrupted");
    co_await Touch(player, other);
    ExpectEqual(Playing(), "fennick_arrives_2", "the other recorder's scene");
    co_await Wait(2.0f);
    player.Shot("large-subtitle");

    co_await Ride(player, Study);
    ExpectEqual(Playing(), "", "the scene of a recorder that has left with its room");
    co_await EnterRoom(player);
    co_await ReadUnvoicedScene(player);
    // The search also returns recorders outside the Study, so they are filtered by the name of
    // their scene.
    for (const Ref<AudioLog>& recorder : FindObjectsOfType<AudioLog>()) {
        if (recorder->GetGameObject().GetScene()->Name() != Study)
            continue;  // the hub's own, in its nook
        co_await Approach(player, recorder);
        co_await Touch(player, recorder);
        Expect(Dialogue().PlayingScene() == recorder->DialogueScene, "each of the Study's recorders to play");
        co_await WaitUntil([] { return Playing().empty(); }, "the log to end", 60.0f);
    }

    // After a restart the missing hint has to come from remembered progress, not from the state of
    // the recorder object touched earlier.
    co_await player.Restart();
    co_await WaitForRoom();
    Expect(!Find<AudioLog>("Room/Logs/Plant")->Hint, "a played recorder to stay without its hint");
}

}
