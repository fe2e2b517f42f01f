#include "core/assistants/Assistant.h"
#include "core/assistants/CloneLengthControl.h"
#include "core/hud/TextCard.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/RealPlayer.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueScroller.h"
#include "game/menus/PauseMenu.h"
#include "prototype/scenarios/SamplerDemoFlow.h"
#include "script/Cloning.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view DemoScene = "Assets/Prototype/Demo";

DialogueScroller& Panel() {
    return *DialogueScroller::Instance();
}

bool Shows(std::string_view start) {
    return !Panel().Lines.empty() && Panel().Lines.back().Text.starts_with(start) &&
           Panel().CanvasObject->IsActiveSelf();
}

EnableControlsInfo& Controls(bool left) {
    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    return *(left ? rig.LeftHand : rig.RightHand)->GetComponentInChildren<EnableControlsInfo>(Inactive::Include);
}

/// Waits for a narration line to wait on the button, and presses it.
Routine Acknowledge(Player& player, std::string_view start, std::string_view shot = {}) {
    co_await WaitUntil([start] { return Shows(start) && Panel().IsWaitingForButton(); },
                       fmt::format("the line [{}] to wait for the button", start).c_str(), 12.0f);
    co_await Wait(0.5f);
    if (!shot.empty())
        player.Shot(shot);
    co_await player.Right.Press(Button::Primary);
    co_await WaitUntil([start] { return !Shows(start) || !Panel().IsWaitingForButton(); },
                       "the press to finish the line", 2.0f);
}

Routine AwaitInstruction(std::string_view start) {
    co_await WaitUntil([start] { return Shows(start); }, fmt::format("the instruction [{}]", start).c_str(), 12.0f);
}

bool WarningShown(std::string_view text) {
    return std::ranges::any_of(FindObjectsOfType<TextCard>(), [text](const Ref<TextCard>& card) {
        return card->GetGameObject().IsActiveInHierarchy() && card->Text->Text() == text;
    });
}

/// Tries to teleport while a clone is recorded, and finds the warning.
Routine TryToTeleport(Player& player) {
    co_await player.Right.Flick({0.0f, 1.0f}, 0.2f);
    co_await WaitUntil([] { return WarningShown(SamplerDemoFlow::TeleportWarning); }, "the teleport warning", 1.0f);
}

int LoopLength(const Ref<Assistant>& clone) {
    return clone->Playback()->Loop().TotalLength;
}

}

VESSEN_SCENARIO(Demo, .Name = "demo", .StartScene = DemoScene) {
    const Ref<SamplerDemoFlow> demo = FindObjectOfType<SamplerDemoFlow>();
    Expect(static_cast<bool>(demo), "the demo's flow");

    co_await WaitUntil([] { return Shows("Before starting"); }, "the demo to begin", 5.0f);
    Expect(Controls(false).IsHighlightOn(), "the right [A] to be lit");
    Expect(!Cloning().IsEnabled(), "the clone button to wait for its lesson");
    co_await Acknowledge(player, "Before starting", "before-starting");
    Expect(!Controls(false).IsHighlightOn(), "the right [A] to go out");
    co_await Acknowledge(player, "Please note!");

    co_await AwaitInstruction("Press the [menu] button");
    Expect(Controls(true).IsHighlightOn(), "the left menu button to be lit");
    player.Shot("menu-lesson");
    co_await player.Left.Press(Button::Menu);
    co_await WaitUntil([] { return Controls(true).IsControlDisplayOn(); }, "the controls to show", 1.0f);
    player.Shot("controls-shown");
    co_await Wait(1.0f);
    Expect(Shows("Press the [menu] button"), "the lesson to wait for the controls to be hidden again");
    co_await player.Left.Press(Button::Menu);
    co_await WaitUntil([] { return !PauseMenu::Instance()->IsGamePaused(); }, "the menu to close", 1.0f);

    co_await Acknowledge(player, "In Vessen, you can create clones");
    co_await AwaitInstruction("Tap [X]");
    Expect(Cloning().IsEnabled(), "the clone button to be given");
    co_await StartRecording(player);
    co_await WaitUntil(
        [] { return Panel().Lines.back().Text.starts_with("Tap [X]") && !Panel().CanvasObject->IsActiveSelf(); },
        "the instruction to clear as the recording begins", 1.0f);
    co_await TryToTeleport(player);
    player.Shot("teleport-warning");
    co_await Wait(3.5f);
    co_await TryToTeleport(player);
    Expect(!Shows("You can create many"), "the demo to wait for the recording's end");
    co_await FinishRecording(player);
    const Ref<Assistant> first = NewestClone();

    co_await Acknowledge(player, "You can create many clones");
    co_await Acknowledge(player, "You can also change the length");
    co_await AwaitInstruction("Hold the [X] button");
    co_await ChooseLength(player, 1);
    co_await Wait(1.0f);
    Expect(Shows("Hold the [X] button"), "a length of 1 to keep the demo waiting");
    co_await ChooseLength(player, 4);
    co_await AwaitInstruction("Now tap [X] again");
    player.Shot("length-chosen");
    // A step to the side, so that the two clones stand apart.
    co_await player.WalkTo(Vector3(0.9f, 0.0f, 0.3f));
    co_await StartRecording(player);
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f, 1.0f);
    co_await FinishRecording(player);
    const Ref<Assistant> second = NewestClone();
    Expect(second != first, "a second clone");
    ExpectEqual(LoopLength(second), 2 * LoopLength(first), "the second loop's length, in frames");

    co_await Acknowledge(player, "The new clone has a loop", "two-clones");
    co_await AwaitInstruction("To delete a clone");
    Expect(Controls(true).IsHighlightOn(), "the left [Y] to be lit");
    co_await player.WalkTo(Vector3(0.6f, 0.0f, 1.1f));
    co_await player.Face(second->Rig().Head);
    co_await DeleteClone(player, second);
    Expect(static_cast<bool>(first), "the first clone to stay");
    co_await Acknowledge(player, "Clones will be your most powerful allies");
    co_await Acknowledge(player, "When you're ready", "the-end");
    co_await WaitSteps(2);
    Expect(demo->RunningCoroutines().empty(), "the demo to have ended");
    ExpectEqual(Assistant::AllAssistants().size(), 1u, "the clones left");
}

}
