/*
 * Queues radio calls at set moments of the story. Each flow's script waits for its moment, through
 * a signal or by asking again and again, then usually pauses and passes its scene to BalconyRadio
 * through Call. The tape and room flows share the two helpers of RadioCallFlow, while the rest
 * write out their own waits. Act1BridgeFlow and BalconyFlow_WhatWasSheLike go through several
 * steps, so they save a state number and enter their script at that step after a load.
 */
#include "game/story/StoryFlows.h"

#include "core/harness/GameHarness.h"
#include "engine/animation/Animator.h"
#include "game/beasts/FrogBeast.h"
#include "game/beasts/FuelBeast.h"
#include "game/dialogue/AudioLog.h"
#include "game/dialogue/DialogueManager.h"
#include "game/music/MusicManager.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformTransition.h"
#include "game/story/BalconyRadio.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {
VESSEN_REGISTER(Act1BridgeFlow);
VESSEN_REGISTER(BalconyFlow_Act23Transition);
VESSEN_REGISTER(BalconyFlow_AreYouTired);
VESSEN_REGISTER(BalconyFlow_FindingTheFuelBeast);
VESSEN_REGISTER(BalconyFlow_FuelBeastStage);
VESSEN_REGISTER(BalconyFlow_LaunchingTheShip);
VESSEN_REGISTER(BalconyFlow_UsedToFit);
VESSEN_REGISTER(BalconyFlow_WhatWasSheLike);
VESSEN_REGISTER(ReminiscenceFlow);
VESSEN_REGISTER(TravelGamesFlow);

void RadioCallFlow::Call(Ref<DialogueSceneAsset> scene) {
    BalconyRadio::Instance()->SetNextScene({scene, false});
}

Routine RadioCallFlow::CallAfterTape(Ref<DialogueSceneAsset> tape, Ref<DialogueSceneAsset> scene) {
    // Matches the scene on the recorder's log, so other tapes may finish in the meantime without
    // ending the wait.
    co_await WaitForFirst<Ref<AudioLog>>(
        DialogueManager::Instance()->OnAudioLogFinish,
        [tape](const Ref<AudioLog>& log) { return log && log->DialogueScene == tape; });
    co_await WaitUtils::WaitForSecondsFixed(3.0f);
    Call(scene);
}

Routine RadioCallFlow::CallAfterRoom(const Signal<Ref<Platform>>& rooms, std::string_view name,
                                     Ref<DialogueSceneAsset> scene) {
    // The predicate holds its own string, since a string_view would point into the caller's text
    // for as long as the wait lasts. The signal is taken by reference and not copied, so it has to
    // outlive the start of the wait. The name must match in full.
    co_await WaitForFirst<Ref<Platform>>(
        rooms, [name = std::string(name)](const Ref<Platform>& room) { return room && room->Name() == name; });
    co_await WaitUtils::WaitForSecondsFixed(5.0f);
    Call(scene);
}

void Act1BridgeFlow::Describe(TypeInfo<Act1BridgeFlow>& type) {
    type.Extends<RadioCallFlow>()
        .Field("Part1", &Act1BridgeFlow::Part1)
        .Field("Part2", &Act1BridgeFlow::Part2)
        .Field("FrogBeast", &Act1BridgeFlow::FrogBeast);
}

Routine Act1BridgeFlow::FlowScript() {
    // Waits for one particular scene to end on the radio; any other scene that finishes is
    // ignored.
    const auto finished = [](Ref<DialogueSceneAsset> scene) {
        return WaitForFirst<BalconyRadio::RadioScene>(
            BalconyRadio::Instance()->OnSceneFinish,
            [scene](const BalconyRadio::RadioScene& played) { return played.Scene == scene; });
    };
    const auto stopMusic = [] {
        if (const Ref<MusicManager> music = MusicManager::Instance())
            music->StopMusic();
    };
    // Each case falls through to the next, so a fresh run passes through all the steps and a
    // loaded one joins at its saved step. The state moves on only once a step's work is done: a
    // save during the pause in Scene1 starts the full 13 seconds again, while one in Scene2 does
    // not queue Part1 twice.
    switch (state) {
    case State::Start:
        co_await WaitUntil([this] {
            // Asked again on each check, because the weak reference finds the frog only while its
            // room is loaded. A missing frog counts as not complete.
            const Ref<game::FrogBeast> frog = FrogBeast.Get();
            return frog && frog->IsComplete();
        });
        state = State::Scene1;
        [[fallthrough]];
    case State::Scene1:
        co_await WaitUtils::WaitForSecondsFixed(SecondsAfterFrog);
        Call(Part1);
        state = State::Scene2;
        [[fallthrough]];
    case State::Scene2:
        co_await finished(Part1);
        BalconyRadio::Instance()->PlayScene({Part2, true});
        // No wait lies between queueing Part2 and this line, so the script cannot be suspended
        // with the scene queued and the old state still set.
        state = State::Scene3;
        stopMusic();
        break;
    case State::Scene3:
        // The radio's saved queue holds the night scene already.
        stopMusic();
        break;
    default:
        co_return;
    }
    // Reached from Scene2 and from a load in Scene3 alike, so the flow ends only when the night
    // scene has been heard.
    co_await finished(Part2);
}

void Act1BridgeFlow::Save(SaveState& saved) {
    RadioCallFlow::Save(saved);
    saved.Put("state", static_cast<int>(state));
}

void Act1BridgeFlow::Restore(SaveState& saved) {
    RadioCallFlow::Restore(saved);
    int progress = static_cast<int>(state);
    // Without a stored value the flow keeps its present state. A number outside the enum is taken
    // as it is and ends the script at the switch's default.
    if (saved.GetInto("state", progress))
        state = static_cast<State>(progress);
}

void BalconyFlow_Act23Transition::Describe(TypeInfo<BalconyFlow_Act23Transition>& type) {
    type.Extends<RadioCallFlow>().Field("Scene", &BalconyFlow_Act23Transition::Scene);
}

Routine BalconyFlow_Act23Transition::FlowScript() {
    co_await WaitUntil([] {
        const Ref<PlatformTransition> lift = PlatformTransition::Instance();
        // With no transition object there is nothing to wait for, so the wait passes at once.
        return !lift || !lift->ChangingPlatforms();
    });
    co_await WaitUtils::WaitForSecondsFixed(1.0f);
    Call(Scene);
}

void BalconyFlow_AreYouTired::Describe(TypeInfo<BalconyFlow_AreYouTired>& type) {
    type.Extends<RadioCallFlow>()
        .Field("RequiredAudiolog", &BalconyFlow_AreYouTired::RequiredAudiolog)
        .Field("AreYouTired", &BalconyFlow_AreYouTired::AreYouTired);
}

Routine BalconyFlow_AreYouTired::FlowScript() {
    return CallAfterTape(RequiredAudiolog, AreYouTired);
}

void BalconyFlow_FindingTheFuelBeast::Describe(TypeInfo<BalconyFlow_FindingTheFuelBeast>& type) {
    type.Extends<RadioCallFlow>()
        .Field("TriggerArea", &BalconyFlow_FindingTheFuelBeast::TriggerArea)
        .Field("DialogueScene", &BalconyFlow_FindingTheFuelBeast::DialogueScene)
        .Field("FuelBeastAnimator", &BalconyFlow_FindingTheFuelBeast::FuelBeastAnimator);
}

Routine BalconyFlow_FindingTheFuelBeast::FlowScript() {
    // Needs an exit of the head itself, so a hand or an object leaving the area does not count.
    // The beast's pose is looked at only afterwards, and the head may be back inside by then.
    co_await WaitForFirst<Ref<Collider>>(TriggerStreams::Of(*TriggerArea).OnExit,
                                         [](const Ref<Collider>& other) { return other && IsPlayerHead(*other); });
    if (!BeastUp())
        co_await WaitUtils::WaitUntilFixed([this] { return BeastUp(); });
    Call(DialogueScene);
}

bool BalconyFlow_FindingTheFuelBeast::BeastUp() const {
    if (!FuelBeastAnimator)
        return false;
    const AnimatorStateInfo state = FuelBeastAnimator->CurrentState(FuelBeastAnimator->LayerIndex("Base Layer"));
    // The last tenth of the rise already counts: "Rise" at 0.95 passes, at 0.5 it does not.
    // "EatLoop" is accepted too, for a beast that finished rising before the player stepped away.
    return state.Name == "EatLoop" || (state.Name == "Rise" && state.NormalizedTime > 0.9f);
}

void BalconyFlow_FuelBeastStage::Describe(TypeInfo<BalconyFlow_FuelBeastStage>& type) {
    type.Extends<RadioCallFlow>()
        .Field("Scene", &BalconyFlow_FuelBeastStage::Scene)
        .Field("FuelBeast", &BalconyFlow_FuelBeastStage::FuelBeast)
        .Field("Stage", &BalconyFlow_FuelBeastStage::Stage);
}

Routine BalconyFlow_FuelBeastStage::FlowScript() {
    // Compares with "at least" and asks for the current stage, so a beast already past it counts:
    // with Stage 2, one at stage 3 starts the pause right away.
    co_await WaitUtils::WaitUntilFixed([this] { return FuelBeast && FuelBeast->GetStage() >= Stage; });
    co_await WaitUtils::WaitForSecondsFixed(5.0f);
    Call(Scene);
}

void BalconyFlow_LaunchingTheShip::Describe(TypeInfo<BalconyFlow_LaunchingTheShip>& type) {
    type.Extends<RadioCallFlow>()
        .Field("RequiredAudiolog", &BalconyFlow_LaunchingTheShip::RequiredAudiolog)
        .Field("DialogueScene", &BalconyFlow_LaunchingTheShip::DialogueScene);
}

Routine BalconyFlow_LaunchingTheShip::FlowScript() {
    return CallAfterTape(RequiredAudiolog, DialogueScene);
}

void BalconyFlow_UsedToFit::Describe(TypeInfo<BalconyFlow_UsedToFit>& type) {
    type.Extends<RadioCallFlow>().Field("UsedToFit", &BalconyFlow_UsedToFit::UsedToFit);
}

Routine BalconyFlow_UsedToFit::FlowScript() {
    // Listens for the room being left, where TravelGamesFlow uses the same helper for a room being
    // entered.
    return CallAfterRoom(PlatformManager::Instance()->OnPlatformWillBecomeInactive, "Platform_Act2_Sanctuary",
                         UsedToFit);
}

void BalconyFlow_WhatWasSheLike::Describe(TypeInfo<BalconyFlow_WhatWasSheLike>& type) {
    type.Extends<RadioCallFlow>()
        .Field("SecondsAfterStartingAct2", &BalconyFlow_WhatWasSheLike::SecondsAfterStartingAct2)
        .Field("WhatWasSheLike", &BalconyFlow_WhatWasSheLike::WhatWasSheLike);
}

Routine BalconyFlow_WhatWasSheLike::FlowScript() {
    // Separate tests rather than an else chain: a fresh run goes through all of them in turn, a
    // load enters at the saved one, and state 3 skips them all.
    if (state == 0) {
        co_await WaitForFirst<Ref<Platform>>(
            PlatformManager::Instance()->OnPlatformActivated,
            [](const Ref<Platform>& room) { return room && room->Name().find("Act2") != std::string::npos; });
        state = 1;
    }
    if (state == 1) {
        startedWaiting = GameHarness::FixedTime();
        didStartWaiting = true;
        // Only the rest of the pause is waited. With 5 seconds set and 2 already waited before a
        // load, 3 remain; the max keeps the wait from going below zero.
        co_await WaitUtils::WaitForSecondsFixed(std::max(0.0f, SecondsAfterStartingAct2 - alreadyWaited));
        state = 2;
    }
    if (state == 2) {
        co_await WaitForFirst<Ref<Platform>>(
            PlatformTransition::Instance()->PlatformFinishedTransitionIn, [](const Ref<Platform>& room) {
                if (!room)
                    return false;
                const std::string name = room->Name();
                // A room is ordinary when its name holds none of these words.
                // "Platform_Act2_Sanctuary" passes; a name containing "Act3" is turned down, and
                // the wait goes on to the next arrival.
                return std::ranges::none_of(std::array{"Act3", "BellBeast", "BroomCloset"},
                                            [&](const char* word) { return name.find(word) != std::string::npos; });
            });
        Call(WhatWasSheLike);
        state = 3;
    }
}

void BalconyFlow_WhatWasSheLike::Save(SaveState& saved) {
    RadioCallFlow::Save(saved);
    saved.Put("DidStartWaiting", didStartWaiting);
    // Adds this run's share to that of earlier runs: 1 second now after 2 before gives 3. Once the
    // state is past 1 the figure still grows, but the script no longer reads it.
    if (didStartWaiting)
        saved.Put("WaitedTime", GameHarness::FixedTime() - startedWaiting + alreadyWaited);
    saved.Put("State", state);
}

void BalconyFlow_WhatWasSheLike::Restore(SaveState& saved) {
    RadioCallFlow::Restore(saved);
    saved.GetInto("DidStartWaiting", didStartWaiting);
    saved.GetInto("WaitedTime", alreadyWaited);
    saved.GetInto("State", state);
}

void ReminiscenceFlow::Describe(TypeInfo<ReminiscenceFlow>& type) {
    type.Extends<RadioCallFlow>()
        .Field("Reminiscence", &ReminiscenceFlow::Reminiscence)
        .Field("PlayAreaTrigger", &ReminiscenceFlow::PlayAreaTrigger);
}

Routine ReminiscenceFlow::FlowScript() {
    // The trigger has to be assigned, as it is dereferenced without a test. Only the head's exit
    // counts, and there is no pause before the call.
    co_await WaitForFirst<Ref<Collider>>(TriggerStreams::Of(*PlayAreaTrigger).OnExit,
                                         [](const Ref<Collider>& other) { return other && IsPlayerHead(*other); });
    Call(Reminiscence);
}

void TravelGamesFlow::Describe(TypeInfo<TravelGamesFlow>& type) {
    type.Extends<RadioCallFlow>().Field("TravelGames", &TravelGamesFlow::TravelGames);
}

Routine TravelGamesFlow::FlowScript() {
    // Matched by the room's full object name, so other rooms of act one do not set it off.
    return CallAfterRoom(PlatformManager::Instance()->OnPlatformActivated, "Platform_Act1_LaboratoryB", TravelGames);
}

}
