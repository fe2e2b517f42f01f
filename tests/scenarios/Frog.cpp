#include "core/harness/GameHarness.h"
#include "core/hud/GlobalFade.h"
#include "core/serialization/SaveManager.h"
#include "engine/animation/Animator.h"
#include "game/beasts/FrogBeast.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/TollBooth.h"
#include "game/goals/DrainGauge.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/story/BalconyRadio.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view Roots = "Platform_Act1_Frog";
const std::string Beast = "Room/FrogBeast";

/// Every room open, the frog's among them, and enough in the bank for its primer.
void BeginWithThePrimerInTheBank(const std::filesystem::path& dataFolder) {
    const std::array saved{
        std::string_view(R"("Stockpile/Resources": "[{\"Number\":30,\"Flavor\":\"PluckPlantFruit\"}]")")};
    BeginWithRoomsOpen(dataFolder, saved);
}

FrogBeast& Frog() {
    return *Find<FrogBeast>(Beast);
}
int Stage() {
    return Frog().BeastAnimator->GetInteger("Stage");
}
bool ActTwoShut() {
    return SaveManager::Instance()->CurrentSaveState.GetGlobal<bool>("FrogBeastIncomplete").value_or(true);
}
BalconyRadio& Radio() {
    return *BalconyRadio::Instance();
}
bool Calling() {
    return Radio().RedLight->State() == PlayState::Playing;
}
bool Queued(std::string_view identifier) {
    return std::ranges::any_of(Radio().Queue(), [identifier](const BalconyRadio::RadioScene& scene) {
        return scene.Scene->Identifier == identifier;
    });
}
std::string Speaking() {
    const DialogueManager& dialogue = *DialogueManager::Instance();
    return dialogue.IsNotPlayingScene() ? "" : dialogue.PlayingScene()->Identifier;
}

/// Between the right-hand bed and the frog's mouth, facing the frog.
Routine StandByTheMouth(Player& player) {
    co_await player.Teleport(Vector3(0.8f, 0.0f, -1.35f));
    co_await player.Face(Find(Beast + "/Mouth"));
}

Routine LookAtTheFrog(Player& player) {
    co_await player.Teleport(Vector3(-0.6f, 0.0f, 0.6f));
    co_await player.Face(Find(Beast + "/Body/Head"));
    co_await player.LookAt(Find(Beast + "/Body/Head")->GetTransform().Position() + Vector3(0.0f, 0.3f, 0.0f));
}

/// The whole of the first act's bridge: the call by day, after any that were queued before it, and the night that it
/// leads into.
Routine AnswerTheBridge(Player& player) {
    co_await GoToLift(player);
    co_await player.Teleport({0.0f, 0.0f, 6.6f});
    co_await player.Teleport({0.0f, 0.0f, 9.9f});
    co_await player.Teleport(Radio().GetTransform().TransformPoint({0.0f, 0.0f, -0.7f}));
    const Ref<GameObject> knob = Find("Radio/Knob/Lit");
    co_await player.LookAt(knob);
    player.Shot("ringing");
    for (int call = 0; call < 4 && Speaking() != "act1_bridge_1"; ++call) {
        co_await WaitUntil(Calling, "the radio to ring", 30.0f);
        co_await player.Right.Reach(knob);
        co_await Wait(0.3f);
        co_await player.Right.Rest();
        co_await WaitUntil([] { return !Speaking().empty(); }, "the call to be spoken", 10.0f);
        if (Speaking() != "act1_bridge_1")
            co_await WaitUntil([] { return Speaking().empty(); }, "an earlier call to end", 300.0f);
    }
    ExpectEqual(Speaking(), std::string("act1_bridge_1"), "the day's call");
    co_await WaitUntil([] { return Speaking() == "act1_bridge_2"; }, "the night to follow it at once", 300.0f);
    co_await WaitUntil(
        [] {
            return VessenLightingManager::TimeOfDay() == TimeOfDay::Night && GlobalFade::FadeToBlack().Get() == 1.0f;
        },
        "the night to come in", 20.0f);
    co_await player.Face(Radio().GetTransform().TransformPoint({0.0f, 1.0f, 0.0f}));
    player.Shot("night");
}

}

VESSEN_SCENARIO(SolveFrog, .Name = "frog", .StartScene = MainScene, .Prepare = BeginWithThePrimerInTheBank) {
    co_await WaitForRoom();
    co_await GoToLift(player);
    player.Shot("globe");
    co_await Ride(player, Roots);
    co_await EnterRoom(player);
    player.Shot("entrance");
    Expect(ActTwoShut(), "act two to be shut while the frog sleeps");
    ExpectEqual(Stage(), 1, "the sleeping frog's stage");
    co_await LookAtTheFrog(player);
    player.Shot("asleep");

    // The primer, paid from the bank, wakes it.
    const Ref<TollBooth> primer = Find<TollBooth>("Room/Primer");
    co_await player.Teleport(Vector3(1.7f, 0.0f, 0.75f));
    co_await player.Face(primer->Lever);
    co_await player.Right.Pull(primer->Lever);
    co_await WaitUntil([] { return Frog().CurrentStep() == FrogBeast::Step::WheelOpen; }, "the primer to wake it",
                       5.0f);
    co_await Wait(2.0f);
    ExpectEqual(Stage(), 4, "the open frog's stage");
    co_await LookAtTheFrog(player);
    player.Shot("awake");

    // By hand, a fruit every 6 s: too slow, however long it goes on.
    const DrainGauge& gauge = *Frog().Gauge;
    co_await StandByTheMouth(player);
    for (int fruit = 0; fruit < 8; ++fruit)
        co_await Together(Deliver(player.Right, "Room/RightBed/Right", Beast), Wait(6.0f));
    Expect(!gauge.GoalMet() && gauge.FillAmount < 0.9f, "a fruit every 6 s to leave the gauge short");
    Expect(gauge.FillAmount > 0.3f, "a fruit every 6 s to count");
    fmt::print("A fruit every 6 s filled the gauge to {:.2f}.\n", gauge.FillAmount);

    // Two clones, half a loop apart: a fruit every 2 s.
    co_await ChooseLength(player, 2);
    co_await Record(player, Deliver(player.Right, "Room/RightBed/Right", Beast));
    const Ref<Assistant> first = NewestClone();
    co_await WaitForLoopFrame(first, StepsFor(2.0f));
    co_await Record(player, Deliver(player.Right, "Room/RightBed/Middle", Beast));
    co_await player.Teleport(Vector3(-0.6f, 0.0f, 0.3f));
    co_await WaitUntil([] { return Frog().IsComplete(); }, "a fruit every 2 s to fill the gauge", 60.0f);
    const float solved = GameHarness::FixedTime();
    Expect(!ActTwoShut(), "act two to open");
    ExpectEqual(Stage(), 6, "the full frog's stage");
    co_await Wait(1.0f);
    co_await LookAtTheFrog(player);
    player.Shot("full");

    co_await WaitUntil([] { return Queued("act1_bridge_1"); }, "the bridge's call", 20.0f);
    ExpectNear(GameHarness::FixedTime() - solved, 13.0f, 0.1f, "the seconds from the frog to the call");
    Expect(Calling(), "the radio to ring");
    co_await AnswerTheBridge(player);
}

}
