/*
 * Drives the cloning tool through the player's hands, pressing buttons and reaching for things,
 * then reads the tool and the list of assistants to see what came of it. A recording runs from
 * StartRecording through a performance to FinishRecording, which Record joins up. ChooseLength
 * sets the limit beforehand, and that limit decides whether FinishRecording has to press the
 * button again.
 */
#include "script/Cloning.h"

#include "core/assistants/SpriteSelector.h"
#include "core/player/RealPlayer.h"
#include "engine/effects/SpriteRenderer.h"

namespace vessen::inline script {

CloningTool& Cloning() {
    return *RealPlayer::Instance()->GetComponent<CloningTool>();
}

Ref<Assistant> NewestClone() {
    Expect(!Assistant::AllAssistants().empty(), "a clone");
    return Assistant::AllAssistants().back();
}

// The opposite of the dominant hand: right for a left-handed player, left otherwise.
Hand& OffHand(Player& player) {
    return RealPlayer::Instance()->Rig->Input->IsLeftHanded() ? player.Right : player.Left;
}

Routine StartRecording(Player& player) {
    co_await OffHand(player).Press(Button::Primary);
    Expect(Cloning().IsRecording(), "a recording to begin");
}

Routine FinishRecording(Player& player) {
    Expect(Cloning().IsRecording(), "the performance to fit in the recording");
    // Counted before the press, so a clone that appears during it is still noticed. Deleting
    // another clone meanwhile would hide the new one from this comparison.
    const size_t before = Assistant::AllAssistants().size();
    if (!Cloning().MeasuresToRecord)
        co_await OffHand(player).Press(Button::Primary);
    co_await WaitUntil([before] { return Assistant::AllAssistants().size() > before; }, "the clone to appear");
}

Routine Record(Player& player, Routine performance) {
    co_await StartRecording(player);
    co_await performance;
    co_await FinishRecording(player);
}

Routine ChooseLength(Player& player, std::optional<int> measures) {
    Hand& hand = OffHand(player);
    // Held down while the selector is open and the hand moves to an option; letting go there makes
    // the choice.
    hand.Controller().Primary = true;
    co_await WaitUntil([] { return static_cast<bool>(FindObjectOfType<SpriteSelector>()); },
                       "the length selector to open", 1.0f);
    // The power of two gives the index: 1, 2 and 4 measures are options 0, 1 and 2, and no limit
    // is 3.
    const size_t option = measures ? std::countr_zero(static_cast<unsigned>(*measures)) : 3;
    co_await hand.Reach(FindObjectOfType<SpriteSelector>()->Renderers.at(option));
    hand.Controller().Primary = false;
    co_await WaitSteps(1);
    Expect(Cloning().MeasuresToRecord == measures, "the length to be chosen");
}

Routine DeleteClone(Player& player, Ref<Assistant> clone) {
    Hand& hand = OffHand(player);
    const Spot neck = Spot(clone->Rig().Head) + Axis::Down * 0.175f;
    co_await hand.Reach(neck);
    co_await hand.Press(Button::Secondary, 0.05f);
    co_await WaitUntil([clone] { return !clone; }, "the clone to disappear", 2.0f);
}

Routine WaitForLoopFrame(Ref<Assistant> clone, int frame) {
    const RigInputPlayback& playback = *clone->Playback();
    const int length = playback.Loop().TotalLength;
    const auto reached = [&] {
        return RoundToInt(playback.CurrentLoopProgress() * static_cast<float>(length)) == frame;
    };
    // One whole loop and a step more, so a frame that has just gone by can come round again before
    // time runs out.
    co_await WaitUntil(reached, "the loop to come round", static_cast<float>(length + 1) * Time::FixedDeltaTime());
}

Routine WaitUntilStill(Ref<Assistant> clone) {
    const PlayerRig& rig = clone->Rig();
    const auto pose = [&rig] {
        return std::array{rig.Head->GetTransform().Position(), rig.LeftHand->GetTransform().Position(),
                          rig.RightHand->GetTransform().Position()};
    };
    std::array<Vector3, 3> last = pose();
    int stillSteps = 0;
    const auto still = [&] {
        const std::array<Vector3, 3> now = pose();
        const bool moved = std::ranges::any_of(std::views::iota(0, 3),
                                               [&](int part) { return Distance(now[part], last[part]) > 0.002f; });
        // Compared with the check before, not with the first pose: any part moving over 2 mm
        // between checks starts the count again, while slower drift passes as still.
        last = now;
        stillSteps = moved ? 0 : stillSteps + 1;
        return stillSteps >= StepsFor(0.25f);
    };
    co_await WaitUntil(still, "the clone to stand still", 20.0f);
}
}
