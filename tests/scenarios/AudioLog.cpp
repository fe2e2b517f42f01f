#include "game/dialogue/AudioLog.h"
#include "core/audio/FmodEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueScroller.h"
#include "game/dialogue/SubtitleDisplay.h"
#include "game/menus/PauseMenu.h"
#include "kappel/controls/Buttons.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

/// The latest start of each event.
struct Ears {
    std::map<std::string, EventInstance, std::less<>> Started;
    ScopedSubscription Listening = Service<AudioSystem>().OnStarted.Subscribe(
        [this](const EventInstance& instance) { Started[instance.Description()->Path] = instance; });

    EventInstance operator[](std::string_view path) { return Started[std::string(path)]; }
};

DialogueManager& Dialogue() {
    return *DialogueManager::Instance();
}

std::string Playing() {
    return Dialogue().IsNotPlayingScene() ? "" : Dialogue().PlayingScene()->Identifier;
}

std::string ShownIn(Ref<GameObject> panel) {
    std::string shown;
    for (const Ref<TextBlock>& text : panel->GetComponentsInChildren<TextBlock>())
        if (text->IsActiveAndEnabled() && text->GetColor().a > 0.0f)
            shown += text->Text();
    return shown;
}

Routine Approach(Player& player, Ref<AudioLog> recorder) {
    const Vector3 before = recorder->GetTransform().TransformPoint({0.0f, 0.0f, -0.65f});
    co_await player.Teleport({before.x, 0.0f, before.z});
    co_await player.Face(recorder);
}

Routine Touch(Player& player, Ref<AudioLog> recorder) {
    const Vector3 key = recorder->Button->GetTransform().TransformPoint({0.0f, 0.0f, 0.09f});
    const Vector3 clear = recorder->GetTransform().TransformPoint({0.0f, 0.3f, -0.45f});
    co_await player.Right.Reach(clear);
    co_await player.Right.Reach(key);
    co_await player.Right.Reach(clear);
}

Routine CuesKeepTheirTimes(Player& player, EventInstance voice, float seconds) {
    const std::vector<Ref<SubtitleAsset>> layers = Dialogue().PlayingScene()->SubtitleLayers;
    ExpectEqual(layers.size(), 2u, "the subtitle layers of two speakers");
    int silentSteps = 0, spokenSteps = 0;
    for (int step = 0; step < StepsFor(seconds); ++step) {
        // The display reads the position in this step, before the voice moves on.
        const float time = static_cast<float>(voice.TimelinePosition()) / 1000.0f;
        co_await WaitSteps(1);
        const SubtitleLine* cue = layers[0]->LineAt(time) ? layers[0]->LineAt(time) : layers[1]->LineAt(time);
        const std::string shown = ShownIn(SubtitleDisplay::Instance()->Viewport);
        Expect(cue ? shown.find(cue->GetLinesAsOne()) != shown.npos : shown.empty(),
               fmt::format("only the cue at {} s, not [{}]", time, shown));
        if (++(cue ? spokenSteps : silentSteps) == StepsFor(3.0f))
            player.Shot("subtitle");
    }
    Expect(silentSteps > 0 && spokenSteps > silentSteps, "both speech and pauses");
}

Routine PlayPauseAndResume(Player& player, Ref<AudioLog> recorder) {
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

    const ScopedSubscription onPause =
        Dialogue().OnAudioLogFinish.Subscribe([&] { pausedAt = ears[path].TimelinePosition(); });
    co_await Touch(player, recorder);
    co_await Wait(0.5f);
    Expect(pausedAt && Playing().empty() && !ears[path].IsPlaying(), "a second touch to pause");
    // The first tape that stops brings a remark, a second later.
    co_await WaitUntil([] { return !Playing().empty(); }, "the remark on the first tape", 1.5f);
    ExpectEqual(Playing(), "chip_in_0", "the remark");
    co_await WaitUntil([] { return Playing().empty(); }, "the remark to end", 20.0f);
    co_await Wait(3.0f);
    Expect(!ears[FmodEvents::Snapshot_DialoguePlaying].IsPlaying(), "the ducking to end");
    ExpectEqual(ShownIn(SubtitleDisplay::Instance()->Viewport), "", "the subtitles of a paused log");

    const ScopedSubscription onResume = Service<AudioSystem>().OnStarted.Subscribe([&](const EventInstance& instance) {
        if (instance.Description()->Path == path)
            ExpectNear(static_cast<float>(instance.TimelinePosition()), static_cast<float>(*pausedAt), 45.0f,
                       "the place resumed, in ms");
    });
    co_await Touch(player, recorder);
    Expect(ears[path].IsPlaying() && ears[path].TimelinePosition() > *pausedAt, "a third touch to resume");
}

Routine ReadUnvoicedScene(Player& player) {
    DialogueSceneAsset::Cast cast{{"YSOLDE", DialogueSpeaker::Ysolde()}, {"OTTARO", DialogueSpeaker::Ottaro()}};
    const Ref<DialogueSceneAsset> note = DialogueSceneAsset::ParseScriptFile(
        "A Note\nnote\nYSOLDE  Mind the third stair, it has opinions about heavy boots.\n  Wipe yours.\nOTTARO  Noted.",
        cast, false);
    const Ref<DialogueScroller> scroller = DialogueScroller::Instance();

    Dialogue().PlaySceneOneShot(note);
    for (size_t line = 0; line < note->Lines.size(); ++line) {
        co_await Wait(12.0f);
        ExpectEqual(scroller->Lines.size(), line + 1, "the lines shown before the button");
        Expect(scroller->AcknowledgeButtonDisplay->IsActiveInHierarchy(), "the prompt");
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
        int steps = 0;
        for (const size_t shown = scroller->Lines.size(); scroller->Lines.size() == shown && !Playing().empty();
             ++steps)
            co_await WaitSteps(1);
        ExpectNear(static_cast<float>(steps), static_cast<float>(StepsFor(expected)), 2.0f,
                   "the steps until the next line");
    }
}

}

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
    for (const Ref<AudioLog>& recorder : FindObjectsOfType<AudioLog>()) {
        if (recorder->GetGameObject().GetScene()->Name() != Study)
            continue;  // the hub's own, in its nook
        co_await Approach(player, recorder);
        co_await Touch(player, recorder);
        Expect(Dialogue().PlayingScene() == recorder->DialogueScene, "each of the Study's recorders to play");
        co_await WaitUntil([] { return Playing().empty(); }, "the log to end", 60.0f);
    }

    co_await player.Restart();
    co_await WaitForRoom();
    Expect(!Find<AudioLog>("Room/Logs/Plant")->Hint, "a played recorder to stay without its hint");
}

}
