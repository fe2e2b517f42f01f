/*
 * Leads the player through a scripted demo: a start prompt, the controls display, recording
 * clones, changing their length and deleting them. Awake gathers the player's tools and hands,
 * then starts Sequence, which holds the whole order of the lesson. Narrate is for lines to read,
 * while Instruct leaves its line up as the sequence watches for the action it asks for. Tools are
 * switched off at the start and on again just as the lesson reaches them, and button highlights
 * are set and cleared in pairs around each step.
 */
#include "prototype/scenarios/SamplerDemoFlow.h"

#include "core/assistants/AssistantTool.h"
#include "core/assistants/CloneLengthControl.h"
#include "core/assistants/CloneLengthUI.h"
#include "core/assistants/CloningTool.h"
#include "core/audio/FmodAudio.h"
#include "core/coroutines/WaitUtils.h"
#include "core/hud/TextCard.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/PlayerRig.h"
#include "core/player/RealPlayer.h"
#include "core/player/XRRigInputState.h"
#include "core/travel/SummonGesture.h"
#include "core/travel/TeleportTool.h"
#include "game/dialogue/DialogueScroller.h"

namespace vessen::inline prototype {

namespace {

constexpr std::string_view MusicEvent = "event:/Demo/VerticalSliceMusic";

// Includes inactive objects, so the controls are found even while their display is hidden. The
// result is null without a hand, which Highlight accepts.
Ref<EnableControlsInfo> ControlsUnder(const Ref<PlayerHand>& hand) {
    return hand ? hand->GetComponentInChildren<EnableControlsInfo>(Inactive::Include) : Ref<EnableControlsInfo>();
}

void Highlight(const Ref<EnableControlsInfo>& controls, ControllerRegion region, bool on) {
    if (controls)
        controls->SetControlHighlight(region, on);
}

template <class T>
void EnableTool(const Ref<GameObject>& holder, bool enabled) {
    if (holder)
        if (const Ref<T> component = holder->GetComponent<T>())
            component->SetEnabled(enabled);
}

}

VESSEN_REGISTER(SamplerDemoFlow);

void SamplerDemoFlow::Describe(TypeInfo<SamplerDemoFlow>& type) {
    type.Extends<CoroutineBehaviour>();
}

void SamplerDemoFlow::Awake() {
    CoroutineBehaviour::Awake();
    d = DialogueScroller::Instance();
    realPlayer = RealPlayer::Instance();
    // Sequence uses the panel and the player without checking them again, so it must not be
    // started unless both exist.
    if (!d || !realPlayer) {
        Log::Error("(SamplerDemoFlow) The demo needs the dialogue panel and the player.");
        return;
    }
    playerRig = realPlayer->Rig;
    controlsInfoLeft = ControlsUnder(playerRig->LeftHand);
    controlsInfoRight = ControlsUnder(playerRig->RightHand);
    // These may be null; the sequence tests them where it uses them.
    cloningTool = realPlayer->GetComponent<CloningTool>();
    assistantTool = realPlayer->GetComponent<AssistantTool>();

    if (const Ref<TeleportTool> teleport = realPlayer->GetComponent<TeleportTool>())
        subscribeTeleportDuringClone =
            teleport->TeleportAttemptedDuringCloning.Subscribe(this, [this] { Warn(TeleportWarning); });
    for (const Ref<PlayerHand>& hand : {playerRig->LeftHand, playerRig->RightHand})
        if (hand)
            if (const Ref<SummonGesture> summon = hand->GetComponentInChildren<SummonGesture>(Inactive::Include))
                summon->SummonWhileCloning.Subscribe(this, [this] { Warn(SummonWarning); });

    // Created before the coroutine runs, since Sequence starts and stops this event.
    demoMusic = FmodAudio::CreateEvent(MusicEvent, this);
    RunCoroutine(Sequence());
}

void SamplerDemoFlow::OnDisable() {
    subscribeTeleportDuringClone.Dispose();
}

void SamplerDemoFlow::Warn(std::string_view text) {
    if (d && d->CanvasObject)
        TextCard::SpawnTemporary(text, d->CanvasObject->GetTransform().Position(), 3.0f, 24.0f);
}

// Takes the string by value so that the coroutine's frame owns it for as long as the line is
// playing.
Routine SamplerDemoFlow::Narrate(std::string line) {
    co_await d->PlayLine(std::move(line));
}

Routine SamplerDemoFlow::Instruct(std::string line) {
    // NoWaiting lets the sequence go straight on to watch for the player's action, and without
    // AutoHide the text stays up meanwhile. The caller has to take it down with ClearAll.
    co_await d->PlayLine(std::move(line), {.AutoHide = false, .NoWaiting = true});
}

Routine SamplerDemoFlow::Sequence() {
    co_await WaitForFixedUpdate{};

    // Set on the shared panel and not restored at the end, so later lines from elsewhere get these
    // defaults too.
    d->DefaultSpeaker = DialogueSpeaker::StageDirection();
    d->WaitForAcknowledgeDefault = true;
    const Ref<GameObject> player = &realPlayer->GetGameObject();
    // Off until the cloning lesson, so the player cannot record before being told how. The two
    // length components stay off longer, until the first clone has been made.
    if (cloningTool)
        cloningTool->SetEnabled(false);
    EnableTool<CloneLengthControl>(player, false);
    EnableTool<CloneLengthUI>(player, false);

    // Skipped when there is no headset input or no device. The message does not end the demo; the
    // sequence goes on after it.
    if (const XRRigInputState* headset = playerRig->XRInput())
        if (const auto* hmd = headset->Head.Device(); hmd && hmd->Description().Product == "Quest") {
            const DialogueSpeaker error{.Name = "Error", .TextColor = Color{0.7f, 0.0f, 0.0f}};
            co_await d->PlayLine("It looks like you are using a Quest 1 headset.\n"
                                 "Sorry, but this demo doesn't support the Quest 1!\n"
                                 "Please use a different headset or play in Link Mode.",
                                 {.Speaker = error});
        }

    demoMusic.Start();
    Highlight(controlsInfoRight, ControllerRegion::PrimaryButton, true);
    co_await Narrate("Before starting:\n - Please stand up. This demo is designed for standing VR.\n"
                     " - Take a moment to check that you can hear sounds.\nPress [A] on your right hand to begin.");
    Highlight(controlsInfoRight, ControllerRegion::PrimaryButton, false);
    demoMusic.Stop(StopMode::AllowFadeOut);
    co_await d->Beat(1.0f);

    co_await Narrate("Please note! \nThe visuals and gameplay in this demo are not final.\n"
                     "This is a sampling of in-progress gameplay and does not represent the final player experience.");
    co_await d->Beat(1.0f);

    // A local copy, so the wait conditions below capture this reference and not the component.
    const Ref<EnableControlsInfo> left = controlsInfoLeft;
    Highlight(left, ControllerRegion::MenuButton, true);
    co_await Instruct("Press the [menu] button on your left hand to show or hide the controls.");
    // Two waits in this order make the player both show and hide the display. If it is already on,
    // the first passes at once and only hiding remains; without the controls object both pass.
    co_await WaitUtils::WaitUntilFixed([left] { return !left || left->IsControlDisplayOn(); });
    co_await WaitUtils::WaitUntilFixed([left] { return !left || !left->IsControlDisplayOn(); });
    Highlight(left, ControllerRegion::MenuButton, false);
    d->ClearAll(false);
    co_await d->Beat(1.0f);

    co_await Narrate("In Vessen, you can create clones that repeat anything you do in a loop.");

    const Ref<CloningTool> tool = cloningTool;
    // Waiting for the first condition and then the second follows one recording from start to end.
    // The order matters, because the second already holds before the player has tapped anything.
    const auto recording = [tool] { return tool && tool->IsRecording(); };
    const auto notRecording = [tool] { return !tool || !tool->IsRecording(); };
    Highlight(left, ControllerRegion::PrimaryButton, true);
    if (tool)
        tool->SetEnabled(true);
    co_await Instruct("Tap [X] on your left hand to record a clone.");
    co_await WaitUtils::WaitUntilFixed(recording);
    d->ClearAll(false);
    co_await WaitUtils::WaitUntilFixed(notRecording);
    Highlight(left, ControllerRegion::PrimaryButton, false);
    co_await d->Beat(2.0f);

    co_await Narrate("You can create many clones that run at the same time.");
    // Switched on before the next line, so the length controls are there when the text speaks of
    // them.
    EnableTool<CloneLengthControl>(player, true);
    EnableTool<CloneLengthUI>(player, true);
    co_await Narrate("You can also change the length of time that you record.");

    Highlight(left, ControllerRegion::PrimaryButton, true);
    co_await Instruct("Hold the [X] button and then move your left hand to the '4' to select that length.");
    // Passes at once if 4 is already selected.
    co_await WaitUtils::WaitUntilFixed([tool] { return !tool || tool->MeasuresToRecord == 4; });
    co_await Instruct("Now tap [X] again to make another recording.");
    co_await WaitUtils::WaitUntilFixed(recording);
    d->ClearAll(false);
    co_await WaitUtils::WaitUntilFixed(notRecording);
    Highlight(left, ControllerRegion::PrimaryButton, false);
    co_await d->Beat(2.0f);

    // The text counts on the first clone having been recorded at 2 measures, half of the 4
    // selected above.
    co_await Narrate("The new clone has a loop that is twice as long as the first one!");

    Highlight(left, ControllerRegion::SecondaryButton, true);
    co_await Instruct("To delete a clone, place your left hand on its head and press [Y].");
    // Waits for a deletion from here on; one made earlier does not count. Without the tool the
    // step is passed over and its text is cleared right away.
    if (assistantTool)
        co_await WaitUtils::ToYieldFixed(assistantTool->OnAssistantDeleted);
    Highlight(left, ControllerRegion::SecondaryButton, false);
    d->ClearAll(false);
    co_await Narrate("Clones will be your most powerful allies for solving the challenges ahead!");
    co_await Narrate("When you're ready, use the globe in the corner to visit other rooms.");
}

}
