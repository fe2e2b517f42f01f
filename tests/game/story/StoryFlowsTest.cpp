#include "game/story/StoryFlows.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/CoreUtils.h"
#include "engine/animation/Animator.h"
#include "game/beasts/FrogBeast.h"
#include "game/beasts/FuelBeast.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/OutputTracker.h"
#include "game/economy/Stockpile.h"
#include "game/economy/TollBooth.h"
#include "game/goals/DrainGauge.h"
#include "game/platforms/PlatformTransition.h"
#include "game/presentation/RunningHubTest.h"
#include "game/story/BalconyRadio.h"
#include "game/story/ChipIn.h"
#include "game/story/Flow.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "kappel/hands/KVRHand.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen {
namespace {

constexpr std::string_view Remark = "Assets/Dialogue/Act1/AudioLogs/YsoldeExplains1";
constexpr std::string_view Other = "Assets/Dialogue/Act1/AudioLogs/PlantStories1";

/// The hub and its room without their own story, which would speak up too.
class StoryFlowsTest : public RunningHubTest {
protected:
    StoryFlowsTest() {
        for (const Ref<Flow>& flow : FindObjectsOfType<Flow>())
            DestroyImmediate(flow->GetGameObject());
        Step();
    }

    static Ref<DialogueSceneAsset> Scene(std::string_view path) { return Assets::Load<DialogueSceneAsset>(path); }
    static Ref<DialogueSceneAsset> Playing() { return DialogueManager::Instance()->PlayingScene(); }

    template <class T>
    Ref<T> Place(std::string_view fields, std::string_view name = "Flow") {
        LoadObjects(fmt::format(R"({{"name": "Light", "components": {{"SceneLightingDataStore": {{}}}}}},
                                   {{"name": "{}", "components": {{"{}": {{{}}}}}}})",
                                name, ClassOf<T>().Name, fields),
                    name);
        Step();
        return Find<T>(name);
    }

    void Ride(std::string room) {
        PlatformTransition::Instance()->ChangePlatform(std::move(room));
        StepUntil([] { return !PlatformTransition::Instance()->ChangingPlatforms(); }, 72 * 60);
    }
};

TEST_F(StoryFlowsTest, AChipInSpeaksAfterTheFirstLogUnlessSomethingElseIsSaid) {
    const auto chipIn = Place<ChipIn0>(fmt::format(R"("ChipInAsset": "{}")", Remark));
    EXPECT_TRUE(chipIn->IsStarted()) << "a chip-in starts by itself";
    DialogueManager::Instance()->OnAudioLogFinish.Emit(Ref<AudioLog>());
    Wait(0.9f);
    EXPECT_FALSE(Playing());
    Wait(0.2f);
    EXPECT_EQ(Playing(), Scene(Remark));

    const auto dropped = Place<ChipIn0>(fmt::format(R"("ChipInAsset": "{}")", Other), "Dropped");
    DialogueManager::Instance()->OnAudioLogFinish.Emit(Ref<AudioLog>());
    Step();
    EXPECT_TRUE(dropped->IsFinished()) << "another scene was playing";
    StepUntil([] { return !Playing(); }, 72 * 60);
    Wait(2.0f);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(chipIn->IsFinished());
}

TEST_F(StoryFlowsTest, TheWaterChipInWaitsForAWaterFruitInEitherHand) {
    Place<ChipIn11>(fmt::format(R"("ChipInAsset": "{}")", Remark));
    const auto hand = [](bool left) {
        const PlayerRig& rig = *RealPlayer::Instance()->Rig;
        return (left ? rig.LeftHand : rig.RightHand)->GetComponent<KVRHand>();
    };
    const auto take = [&](std::string_view kind, bool left) {
        const Ref<GameObject> fruit =
            CoreUtils::SpawnPrefab(Assets::Load<GameObject>(fmt::format("Assets/Game/Resources/{}", kind)),
                                   hand(left)->GetTransform().Position(), IdentityRotation);
        hand(left)->BeginInteraction(*fruit->GetComponent<KVRInteractableItem>());
    };
    take("PluckPlantFruit", false);
    Wait(1.5f);
    EXPECT_FALSE(Playing());
    take("WaterPlantFruit", true);
    Wait(1.1f);
    EXPECT_EQ(Playing(), Scene(Remark));
}

TEST_F(StoryFlowsTest, AnArrivalChipInWaitsForItsOwnRoom) {
    Place<ChipInWaitForPlatform>(fmt::format(
        R"("ChipInAsset": "{}", "WaitFor": {{"PlatformScene": "Assets/Game/Platforms/Platform_Act1_LaboratoryB"}})",
        Remark));
    Ride("Platform_Act1_Study");
    Wait(2.0f);
    EXPECT_FALSE(Playing());
    Ride("Platform_Act1_LaboratoryB");
    Wait(1.1f);
    EXPECT_EQ(Playing(), Scene(Remark));
}

TEST_F(StoryFlowsTest, AKitchenVisitRingsTheRadioFiveSecondsLater) {
    Place<TravelGamesFlow>(fmt::format(R"("TravelGames": "{}", "RunOnAwake": true)", Remark));
    const BalconyRadio& radio = *BalconyRadio::Instance();
    Ride("Platform_Act1_LaboratoryB");
    EXPECT_FALSE(radio.HasNextScene());
    Wait(5.1f);
    ASSERT_TRUE(radio.HasNextScene());
    EXPECT_EQ(radio.Queue().front().Scene, Scene(Remark));
    EXPECT_FALSE(radio.Queue().front().NightTime);
}

TEST_F(StoryFlowsTest, TheFirstBridgeWaitsForTheFrogInItsRoomAndResumesWhereItWasSaved) {
    const std::string fields =
        fmt::format(R"("RunOnAwake": true, "FrogBeast": "FrogBeast", "Part1": "{}", "Part2": "{}")", Remark, Other);
    auto bridge = Place<Act1BridgeFlow>(fields, "InitTestScene");
    BalconyRadio& radio = *BalconyRadio::Instance();
    Wait(20.0f);
    EXPECT_EQ(bridge->Progress(), Act1BridgeFlow::State::Start) << "the frog's room is not loaded";

    ChangeRoom("Platform_Act1_Frog");
    Stockpile::Instance().AddResources({20, ResourceFlavor::PluckPlantFruit}, false);
    Find<TollBooth>("Room/Primer")->Lever->SetValue(1.0f);
    const FrogBeast& frog = *Find<FrogBeast>("Room/FrogBeast");
    StepUntil([&] { return frog.CurrentStep() == FrogBeast::Step::WheelOpen; }, 200);
    for (int fruit = 0; fruit < 12; ++fruit)
        frog.Output->ResourceGeneration.Emit({1, ResourceFlavor::PluckPlantFruit});
    StepUntil([&] { return frog.IsComplete(); }, 72 * 10);
    Wait(12.9f);
    EXPECT_FALSE(radio.HasNextScene());
    Wait(0.2f);
    ASSERT_TRUE(radio.HasNextScene());
    EXPECT_EQ(radio.Queue().back(), (BalconyRadio::RadioScene{Scene(Remark), false}));
    EXPECT_EQ(bridge->Progress(), Act1BridgeFlow::State::Scene2);

    radio.OnSceneFinish.Emit({Scene(Other), false});
    Step();
    EXPECT_EQ(bridge->Progress(), Act1BridgeFlow::State::Scene2) << "another scene's end";
    radio.OnSceneFinish.Emit({Scene(Remark), false});
    Step();
    EXPECT_EQ(bridge->Progress(), Act1BridgeFlow::State::Scene3);
    EXPECT_EQ(radio.Queue().front(), (BalconyRadio::RadioScene{Scene(Other), true})) << "the night, at once";

    SaveAndRestart();
    bridge = Place<Act1BridgeFlow>(fields, "InitTestScene");
    EXPECT_EQ(bridge->Progress(), Act1BridgeFlow::State::Scene3);
    EXPECT_EQ(std::ranges::count(BalconyRadio::Instance()->Queue(), BalconyRadio::RadioScene{Scene(Other), true}), 1)
        << "not played a second time";
    Wait(1.0f);
    EXPECT_FALSE(bridge->IsFinished());
    BalconyRadio::Instance()->OnSceneFinish.Emit({Scene(Other), true});
    Step();
    EXPECT_TRUE(bridge->IsFinished());
}

TEST_F(StoryFlowsTest, TheBeastIsFoundOnceThePlayerStepsBackFromItRisen) {
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
  {"name": "Area", "components": {"BoxCollider": {"IsTrigger": true}}},
  {"name": "Beast", "components": {"Animator": {"Controller": {"$type": "AnimatorController",
    "Parameters": {"Stage": 0}, "States": {"Sleep": {}, "Rise": {"Duration": 2}, "EatLoop": {"Loop": true}},
    "Transitions": [{"From": "Sleep", "To": "Rise", "When": "Stage >= 1"}, {"From": "Rise", "To": "EatLoop"}]}}}},
  {"name": "Flow", "components": {"BalconyFlow_FindingTheFuelBeast": {"TriggerArea": "/Area", "FuelBeastAnimator": "/Beast",
    "DialogueScene": "Assets/Dialogue/Act3/BalconyScenes/WhatsHisName"}}})",
                "InitTestScene");
    Step();
    const auto flow = Find<BalconyFlow_FindingTheFuelBeast>("Flow");
    flow->Run();
    Step();
    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    Signal<Ref<Collider>>& leaving = TriggerStreams::Of(*Find<Collider>("Area")).OnExit;
    const auto calls = [] { return BalconyRadio::Instance()->Queue().size(); };
    ASSERT_EQ(calls(), size_t{0});

    Find<Animator>("Beast")->SetInteger("Stage", 1);
    Wait(1.0f);
    leaving.Emit(rig.LeftHand->GetComponentInChildren<Collider>());
    leaving.Emit(rig.Head->GetComponentInChildren<Collider>());
    Wait(0.5f);
    EXPECT_EQ(calls(), size_t{0}) << "the beast is still getting up";
    Wait(1.5f);
    ASSERT_EQ(calls(), size_t{1});
    EXPECT_EQ(BalconyRadio::Instance()->Queue().front().Scene->Identifier, "whats_his_name");
    EXPECT_TRUE(flow->IsFinished());
}

TEST_F(StoryFlowsTest, TheBeastAlreadyEatingIsFoundAsThePlayersHeadLeaves) {
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
  {"name": "Area", "components": {"BoxCollider": {"IsTrigger": true}}},
  {"name": "Beast", "components": {"Animator": {"Controller": {"$type": "AnimatorController",
    "Parameters": {"Stage": 0}, "States": {"EatLoop": {"Loop": true}}}}}},
  {"name": "Flow", "components": {"BalconyFlow_FindingTheFuelBeast": {"TriggerArea": "/Area", "FuelBeastAnimator": "/Beast",
    "DialogueScene": "Assets/Dialogue/Act3/BalconyScenes/WhatsHisName"}}})",
                "InitTestScene");
    Step();
    Find<BalconyFlow_FindingTheFuelBeast>("Flow")->Run();
    Step();
    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    Signal<Ref<Collider>>& leaving = TriggerStreams::Of(*Find<Collider>("Area")).OnExit;
    leaving.Emit(rig.RightHand->GetComponentInChildren<Collider>());
    Step();
    EXPECT_TRUE(BalconyRadio::Instance()->Queue().empty()) << "a hand";
    leaving.Emit(rig.Head->GetComponentInChildren<Collider>());
    Step();
    EXPECT_EQ(BalconyRadio::Instance()->Queue().size(), size_t{1}) << "at once";
}

TEST_F(StoryFlowsTest, AFuelBeastStageCallsFiveSecondsAfterTheBeastReachesIt) {
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
  {"name": "Beast", "components": {"FuelBeast": {}}},
  {"name": "Flow", "components": {"BalconyFlow_FuelBeastStage": {"RunOnAwake": true, "FuelBeast": "/Beast", "Stage": 1,
    "Scene": "Assets/Dialogue/Act3/BalconyScenes/WhatsHisName"}}})",
                "InitTestScene");
    Step();
    FuelBeast& beast = *Find<FuelBeast>("Beast");
    const auto calls = [] { return BalconyRadio::Instance()->Queue().size(); };
    beast.UpdateStage(0);
    Wait(6.0f);
    EXPECT_EQ(calls(), size_t{0}) << "a stage short";
    beast.UpdateStage(2);
    Wait(4.9f);
    EXPECT_EQ(calls(), size_t{0});
    Wait(0.2f);
    EXPECT_EQ(calls(), size_t{1}) << "a stage beyond counts too";
    EXPECT_TRUE(Find<BalconyFlow_FuelBeastStage>("Flow")->IsFinished());
}

}
}
