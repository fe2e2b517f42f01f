/*
 * A story script that can be picked up again from a save. The saved state chooses the case at
 * which the coroutine enters, and the cases fall through, so each later step runs in order from
 * there. Both scenes are played by the BalconyRadio, and the script moves on when the radio's
 * finish signal names the scene it waits for.
 */
#include "game/story/Act2Bridge.h"

#include "game/beasts/BellBeast.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/music/MusicManager.h"
#include "game/story/BalconyRadio.h"

namespace vessen::inline game {

VESSEN_REGISTER(Act2BridgeFlow);

void Act2BridgeFlow::Describe(TypeInfo<Act2BridgeFlow>& type) {
    type.Extends<RadioCallFlow>()
        .Field("Part1", &Act2BridgeFlow::Part1)
        .Field("Part2", &Act2BridgeFlow::Part2)
        .Field("BellBeast", &Act2BridgeFlow::BellBeast);
}

namespace {

void StopMusic() {
    if (const Ref<MusicManager> music = MusicManager::Instance())
        music->StopMusic();
}

}

// The radio may finish other scenes in the meantime, so only a signal carrying this very scene
// ends the wait.
Routine Act2BridgeFlow::WaitForEndOf(Ref<DialogueSceneAsset> scene) {
    return WaitForFirst<BalconyRadio::RadioScene>(
        BalconyRadio::Instance()->OnSceneFinish,
        [scene](const BalconyRadio::RadioScene& played) { return played.Scene == scene; });
}

Routine Act2BridgeFlow::FlowScript() {
    switch (state) {
    case State::Start:
        // The beast is looked up afresh at each check, since the reference is null while its room
        // is not loaded.
        co_await WaitUntil([this] {
            const Ref<game::BellBeast> beast = BellBeast.Get();
            return beast && beast->GetStep() == game::BellBeast::Step::Activated;
        });
        // Set before the pause, so a save made during it resumes with the full 17 seconds again
        // but no longer needs the beast.
        state = State::Part1;
        [[fallthrough]];
    case State::Part1:
        co_await WaitUtils::WaitForSecondsFixed(SecondsAfterBeast);
        Call(Part1);
        state = State::Part2;
        [[fallthrough]];
    case State::Part2:
        co_await WaitForEndOf(Part1);
        // This goes ahead of whatever else is queued and needs no press of the button; the true
        // makes it a night scene.
        BalconyRadio::Instance()->PlayScene({Part2, true});
        state = State::Part3;
        StopMusic();
        co_await WaitForEndOf(Part2);
        break;
    case State::Part3:
        // The radio's own saved queue holds the night scene still, and rings for it.
        StopMusic();
        co_await WaitForEndOf(Part2);
        break;
    }
}

void Act2BridgeFlow::Save(SaveState& saved) {
    RadioCallFlow::Save(saved);
    // Saved as a number, so the values of State must keep their meaning for existing saves to
    // resume at the right step.
    saved.Put("state", static_cast<int32_t>(state));
}

void Act2BridgeFlow::Restore(SaveState& saved) {
    RadioCallFlow::Restore(saved);
    // A save without this entry leaves the script at its current state.
    if (const auto stored = saved.Get<int32_t>("state"))
        state = static_cast<State>(*stored);
}

}
