/*
 * Shows dialogue as lines of text in a scrolling panel. PlayScene goes through a scene and gives
 * each spoken line to PlayLine, which adds it with AddDialogue and then waits for a reading time
 * or for the button. Timelines come in through OnNotify, which adds a single line or pauses the
 * director for a whole scene. FixedUpdate shows the canvas only while there are lines in it, and
 * clears them some time after the last one ended, if auto-hide is on.
 */
#include "game/dialogue/DialogueScroller.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/coroutines/WaitUtils.h"
#include "core/coroutines/YieldMarkers.h"
#include "core/player/RealPlayer.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/Tweens.h"
#include "engine/system/Log.h"
#include "engine/system/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueMarkers.h"

namespace vessen::inline game {
namespace {

constexpr float AutoHideDelay = 2.0f, PromptDelay = 1.0f, SpeakerChangePause = 0.5f;  ///< s

/// The name's first character, in upper case when it is a plain letter; one of more than a byte is kept whole.
std::string Initial(std::string_view name) {
    // The name must not be empty. In UTF-8 the first byte tells the length: "é" starts with 0xC3
    // and takes 2 bytes, while 0xE0 and up means 3 and 0xF0 and up means 4. It is unsigned because
    // toupper is undefined for negative values.
    const auto lead = static_cast<unsigned char>(name.front());
    if (lead < 0x80)
        return std::string(1, static_cast<char>(std::toupper(lead)));
    return std::string(name.substr(0, lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2));
}

}

VESSEN_REGISTER(DialogueScroller);

void DialogueScroller::Describe(TypeInfo<DialogueScroller>& type) {
    type.Field("LinePrefab", &DialogueScroller::LinePrefab)
        .Field("TextContent", &DialogueScroller::TextContent)
        .Field("CanvasObject", &DialogueScroller::CanvasObject)
        .Field("WordsPerSecond", &DialogueScroller::WordsPerSecond)
        .Field("ShowSpeakerInitials", &DialogueScroller::ShowSpeakerInitials)
        .Field("AutoHideDefault", &DialogueScroller::AutoHideDefault)
        .Field("MinLineTime", &DialogueScroller::MinLineTime)
        .Field("BeatTime", &DialogueScroller::BeatTime)
        .Field("VelocityOnNewDialogue", &DialogueScroller::VelocityOnNewDialogue)
        .Field("WaitForAcknowledgeDefault", &DialogueScroller::WaitForAcknowledgeDefault)
        .Field("AcknowledgeButtonDisplay", &DialogueScroller::AcknowledgeButtonDisplay);
    // Awake subscribes to the player's input, so the player has to be there first.
    type.ExecuteAfter<RealPlayer>();
}

Ref<DialogueScroller> DialogueScroller::Instance() {
    return FindCached<DialogueScroller>();
}

void DialogueScroller::Awake() {
    DefaultSpeaker = DialogueSpeaker::StageDirection();
    RealPlayer::Instance()->Rig->Input->OnButton3Press.Subscribe(this, [this] { acknowledged = true; });
    AcknowledgeButtonDisplay->SetActive(false);
    Tweens::Scale(AcknowledgeButtonDisplay->GetTransform(), {1.25f, 1.25f, 1.0f}, 0.5f)
        .SetLoops(Tween::Endless, LoopType::Yoyo);
    currentAutoHide = AutoHideDefault;
    ClearAll(true);
}

void DialogueScroller::FixedUpdate() {
    CanvasObject->SetActive(!TextContent->GetTransform().Children().empty());
    // lastLineEnd is empty while a line is being held, so the delay counts only from its end. A
    // line that ends at 10 s is cleared in the first step after 12 s, unless another has begun.
    if (currentAutoHide && lastLineEnd && Time::Now() - *lastLineEnd > AutoHideDelay) {
        Log::Info("Timeout on line.");
        lastLineEnd.reset();
        ClearAll(true);
    }
}

void DialogueScroller::AddDialogue(std::string text, const DialogueSpeaker& speaker) {
    CanvasObject->SetActive(true);
    // Recorded as given, before the initial and its colour tag are put in front of the shown text.
    Lines.push_back({speaker, text});
    if (ShowSpeakerInitials && !speaker.NonCharacter && !speaker.Name.empty())
        text = fmt::format("<color=#DDDDDD>{}:</color> {}", Initial(speaker.Name), text);

    const Ref<TextBlock> shown =
        Instantiate(LinePrefab, {.Parent = TextContent->GetTransform()})->GetComponentInChildren<TextBlock>();
    shown->SetText(text);
    shown->SetColor(speaker.TextColor);
    // Done at once, so that the content has its new height before the scroll is set going.
    Layout::RebuildNow(*TextContent);
    TextContent->GetComponentInParent<ScrollView>()->Velocity = VelocityOnNewDialogue;
    if (!speaker.TextAudioEvent.IsEmpty())
        FmodAudio::PlayOneShot(speaker.TextAudioEvent);
}

void DialogueScroller::ClearAll(bool hideUI) {
    // A reference to the live list, which shrinks with each object destroyed. The destruction has
    // to be immediate, or the loop below would not end.
    const std::vector<Ref<Transform>>& shown = TextContent->GetTransform().Children();
    while (!shown.empty())
        DestroyImmediate(shown.back()->GetGameObject());
    if (hideUI)
        CanvasObject->SetActive(false);
}

Routine DialogueScroller::PlayLine(std::string line, LineOptions options) {
    co_await Checkpoint();
    if (options.ClearBefore)
        ClearAll(false);
    AddDialogue(line, options.Speaker.value_or(DefaultSpeaker));
    // Stops the auto-hide timer of the line before, which could otherwise clear this one while it
    // is being read.
    lastLineEnd.reset();

    // Words are counted as spaces plus one. At 3 words/s and a minimum of 2 s, nine words hold for
    // 3 s, and three words for 2 s instead of 1. The additional wait comes on top of the minimum,
    // but NoWaiting drops it as well.
    const auto words = static_cast<float>(std::ranges::count(line, ' ') + 1);
    const float hold =
        options.NoWaiting ? 0.0f : std::max(words / WordsPerSecond, MinLineTime) + options.AdditionalWait;
    Log::Info("Line: [{} sec] [{}]", hold, line);
    FmodAudio::PlayOneShot(FmodEvents::UI_DialogueContinue);

    currentAutoHide = options.AutoHide.value_or(AutoHideDefault);
    // The button counts only together with auto-hide; without that, the line is held for its time
    // even if an acknowledgement was asked for. When the button is awaited, the hold is logged but
    // not used.
    if (currentAutoHide && options.WaitForAcknowledge.value_or(WaitForAcknowledgeDefault))
        co_await WaitForButton();
    else
        co_await WaitUtils::WaitForSecondsFixed(hold);

    if (options.ClearAfter)
        ClearAll(false);
    lastLineEnd = Time::Now();
}

Routine DialogueScroller::WaitForButton() {
    awaitsButton = true;
    // Any press sets this, even when no line is waiting, so an old press is forgotten here and
    // cannot skip the line.
    acknowledged = false;
    const auto isAcknowledged = [this] { return acknowledged; };
    // A reader who presses within the first second does not get to see the prompt.
    co_await WaitUtils::WaitUntilFixed(isAcknowledged, PromptDelay);
    if (!acknowledged) {
        AcknowledgeButtonDisplay->SetActive(true);
        co_await WaitUtils::WaitUntilFixed(isAcknowledged);
    }
    AcknowledgeButtonDisplay->SetActive(false);
    awaitsButton = false;
}

Routine DialogueScroller::Beat(float seconds) {
    ClearAll(false);
    co_await WaitUtils::WaitForSecondsFixed(seconds);
}

Routine DialogueScroller::PlayScene(Ref<DialogueSceneAsset> scene, std::optional<bool> autoHide,
                                    std::optional<bool> waitForAcknowledge) {
    co_await Checkpoint();
    CanvasObject->SetActive(true);
    LineOptions options{.AutoHide = autoHide, .WaitForAcknowledge = waitForAcknowledge};
    for (const DialogueLine& line : scene->Lines) {
        if (line.CommandPresent()) {
            OnCommand.Emit(line.Command);
            if (line.Command == DialogueLine::BeatCommand)
                co_await WaitUtils::WaitForSecondsFixed(BeatTime);
            continue;
        }
        // The speaker in the options starts out empty, so the first line counts as a change too
        // and gets the pause. Lines that follow from the same speaker gather on the panel.
        if (options.Speaker != line.Speaking) {
            options.Speaker = line.Speaking;
            ClearAll(true);
            co_await WaitUtils::WaitForSecondsFixed(SpeakerChangePause);
        }
        co_await PlayLine(line.Text, options);
    }
    ClearAll(false);
    ReportFinished();
    co_await EndCheckpointRegion();
}

void DialogueScroller::PlayDialogueScene(Ref<DialogueSceneAsset> scene, std::function<void()> onFinished) {
    // The scene that is cut off still gets its callback, and before the new one takes its place.
    // If it had already ended by itself, the callback is empty by now and is not called twice.
    if (sceneRoutine) {
        StopCoroutine(sceneRoutine);
        ReportFinished();
    }
    onSceneFinished = std::move(onFinished);
    sceneRoutine = StartCoroutine(PlayScene(scene));
}

void DialogueScroller::ReportFinished() {
    // Emptied before the call, so that a callback that starts another scene can leave its own
    // callback here without it being wiped.
    if (const std::function<void()> callback = std::exchange(onSceneFinished, {}))
        callback();
}

void DialogueScroller::OnNotify(PlayableDirector& origin, const Marker& marker) {
    if (const auto* line = marker.As<DialogueMarker>()) {
        AddDialogue(line->Text, line->Speaker);
    } else if (const auto* scene = marker.As<DialogueSceneMarker>()) {
        // The timeline stands still until the scene reports its finish, and the callback then sets
        // the same director going again.
        origin.Pause();
        PlayDialogueScene(scene->DialogueScene, [director = Ref<PlayableDirector>(origin)] { director->Play(); });
    }
}

}
