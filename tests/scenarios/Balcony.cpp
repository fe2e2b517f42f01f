/*
 * Moves the player out to the balcony radio and answers its calls, for scenarios that need a call
 * heard. The small routines go out, stand within reach and press the knob; AnswerTheBridge chains
 * them and follows the dialogue from the day's call into the night. Calling and Speaking are
 * polled between steps, since a press and the speech it brings are not simultaneous.
 */
#include "scenarios/Balcony.h"

#include "core/hud/GlobalFade.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/story/BalconyRadio.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

Ref<GameObject> Knob() {
    return Find("Radio/Knob/Lit");
}

}

BalconyRadio& Radio() {
    return *BalconyRadio::Instance();
}

bool Calling() {
    return Radio().RedLight->State() == PlayState::Playing;
}

std::string Speaking() {
    const DialogueManager& dialogue = *DialogueManager::Instance();
    return dialogue.IsNotPlayingScene() ? "" : dialogue.PlayingScene()->Identifier;
}

// Goes by way of a point at 6.6 before the one at 9.9, instead of straight from the lift.
Routine GoOntoTheBalcony(Player& player) {
    co_await GoToLift(player);
    co_await player.Teleport({0.0f, 0.0f, 6.6f});
    co_await player.Teleport({0.0f, 0.0f, 9.9f});
}

Routine StandAtTheRadio(Player& player) {
    co_await player.Teleport(Radio().GetTransform().TransformPoint({0.0f, 0.0f, -0.7f}));
}

// The hand stays on the knob for 0.3 s before it is withdrawn.
Routine PressTheKnob(Player& player) {
    co_await player.Right.Reach(Knob());
    co_await Wait(0.3f);
    co_await player.Right.Rest();
}

Routine AnswerTheBridge(Player& player, std::string_view day, std::string_view night) {
    co_await GoOntoTheBalcony(player);
    co_await StandAtTheRadio(player);
    co_await player.LookAt(Knob());
    // Leaves the loop while the day's call is still being spoken, so the wait for the night can
    // begin during it. An earlier call is heard to its end first, and after four presses without
    // the day's call the check below fails.
    for (int call = 0; call < 4 && Speaking() != day; ++call) {
        co_await WaitUntil(Calling, "the radio to ring", 30.0f);
        // Not before: the player may come out before the call does.
        if (call == 0)
            player.Shot("ringing");
        co_await PressTheKnob(player);
        co_await WaitUntil([] { return !Speaking().empty(); }, "the call to be spoken", 10.0f);
        if (Speaking() != day)
            co_await WaitUntil([] { return Speaking().empty(); }, "an earlier call to end", 300.0f);
    }
    ExpectEqual(Speaking(), std::string(day), "the day's call");
    co_await WaitUntil([night] { return Speaking() == night; }, "the night to follow it at once", 300.0f);
    co_await WaitUntil(
        [] {
            // Both have to hold, so the picture is not taken while the lighting or the fade is
            // still changing.
            return VessenLightingManager::TimeOfDay() == TimeOfDay::Night && GlobalFade::FadeToBlack().Get() == 1.0f;
        },
        "the night to come in", 20.0f);
    co_await player.Face(Radio().GetTransform().TransformPoint({0.0f, 1.0f, 0.0f}));
    player.Shot("night");
}

}
