/*
 * Drives a beast built from JSON inside the running hub in three ways: things dropped into its
 * mouth, rates published straight to its analyzers, and calls answered on the balcony radio.
 * Medicine goes from the mouth into a queue and from there raises a stage, whose radio call holds
 * back the next dose until it is heard. Fruit counts when it arrives in a sponge, and the
 * analyzers' rates decide which goals are met. Reload checks what survives, by restarting and
 * building the same beast again. Durations assume 72 steps a second.
 */
#include "game/beasts/FuelBeast.h"
#include "core/harness/GameHarness.h"
#include "core/player/PlayerRig.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/CoreUtils.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextBlock.h"
#include "game/beasts/FuelBeastDisplays.h"
#include "game/beasts/FuelBeastFeeding.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/ObjectSpawner.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourceHelpers.h"
#include "game/presentation/RunningHubTest.h"
#include "game/story/BalconyRadio.h"
#include "game/story/Flow.h"
#include "kappel/controls/Buttons.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen {
namespace {

using enum ResourceFlavor;

// A pattern for one flavour's row and gauge, in which Fixture replaces the @ by a name. Its braces
// are single because the text goes into the format call as an argument, and the closing comma lets
// the five copies stand one after another.
constexpr std::string_view Row = R"({"name": "@Row", "components": {"FuelBeastDisplayRow": {
      "JammedObj": "Jammed", "RateObj": "Rate", "RateText": "Rate:TextBlock", "RateBackground": ["Rate"],
      "SatisfiedColor": "#00FF00", "UnsatisfiedColor": "#FF0000"}},
    "children": [{"name": "Jammed"}, {"name": "Rate", "components": {"TextBlock": {"Text": ""},
      "MeshRenderer": {"Mesh": {"$type": "QuadMesh", "Size": [0.2, 0.1]}}}}]},
  {"name": "@Gauge", "components": {"FuelBeastOutputGauge": {"FillTransform": "Fill", "Rate": "Text:TextBlock",
      "Pipe": "Pipe:MeshRenderer"}},
    "children": [{"name": "Fill"}, {"name": "Text", "components": {"TextBlock": {"Text": ""}}},
      {"name": "Pipe", "components": {"MeshRenderer": {"Mesh": {"$type": "BoxMesh", "Size": [0.1, 0.1, 0.1]}}}}]},)";

/// The beast alone, with its five rows and gauges, a spout of pluck fruit at each stage and a mouth at 10 m.
std::string Fixture() {
    // Copies the pattern once per flavour, letter by letter: for "Pluck", "@Row" becomes
    // "PluckRow" and "@Gauge" becomes "PluckGauge". The beast refers to its rows and gauges by
    // these names, so a new flavour must be named alike in both places.
    std::string rows;
    for (const std::string_view name : {"Pluck", "Cut", "Pop", "Water", "Float"})
        for (std::string row(Row); const char letter : row)
            letter == '@' ? rows += name : rows += letter;
    // One spout for each stage. The first two fire pluck fruit and the third cut fruit, and their
    // directors do not play on awake, so a timeline does not fire them unasked.
    std::string spouts;
    for (int stage = 0; stage < 3; ++stage)
        spouts += fmt::format(R"({{"name": "Spout{0}", "position": [{0}, 5, 12],
            "components": {{"FruitSpout": {{"Resource": "{1}", "Director": ".", "Loc_Output": "."}},
              "PlayableDirector": {{"PlayOnAwake": false, "Timeline": {{"$type": "Timeline", "Duration": 2}}}}}}}},)",
                              stage, stage == 2 ? "CutPlantFruit" : "PluckPlantFruit");
    // The positions carry meaning for the tests. The mouth is a sphere of 0.5 m around (0, 10, 10)
    // and Reject lies 2 m from it towards lower z, so a thing found below z 9.5 has been thrown
    // back. The pump stands apart at x -20, so that its fruit can be told from the rest by place.
    // The well reaches 2 m around the mouth. The required rates are fruit per second, and cut
    // fruit alone needs 0.25 instead of 0.5.
    return fmt::format(R"({{"name": "Light", "components": {{"SceneLightingDataStore": {{}}}}}},
  {}{}
  {{"name": "Token", "active": false}},
  {{"name": "Well", "position": [0, 10, 10], "components": {{"SphereCollider": {{"Radius": 2, "IsTrigger": true}}}}}},
  {{"name": "Pump", "template": "Assets/Game/Platforms/FuelBeast/Spout", "position": [-20, 0, 20],
    "components": {{"FruitSpout": {{"Resource": "PluckPlantFruit"}}}}}},
  {{"name": "Raise", "position": [20, 0, 20], "components": {{"BoxCollider": {{"IsTrigger": true}},
    "Flow_RaiseTheBeast": {{"FuelBeastAnimator": "/Beast:Animator", "Trigger": ".:BoxCollider"}}}}}},
  {{"name": "Dispenser", "template": "Assets/Game/Platforms/FuelBeast/Dispenser", "position": [3, 0, 3],
    "components": {{"ObjectSpawner": {{"enabled": false, "ToSpawn": "Assets/Game/Platforms/FuelBeast/Sponge"}}}}}},
  {{"name": "Beast", "position": [0, 10, 10], "components": {{
    "FuelBeast": {{"RequiredPluckPlantRate": 0.5, "RequiredCutPlantRate": 0.25, "RequiredPopPlantRate": 0.5,
      "RequiredWaterPlantRate": 0.5, "RequiredFloatPlantRate": 0.5,
      "StageDialogueScenes": ["Assets/Dialogue/Act3/BalconyScenes/EverGoThere",
        "Assets/Dialogue/Act3/BalconyScenes/WhatHappensNext", "Assets/Dialogue/Act3/BalconyScenes/LaunchingTheShip1"],
      "EatCollider": "Mouth:SphereCollider", "GravityWellTrigger": "/Well:SphereCollider", "Loc_RejectTransform": "Reject", "Animator": ".",
      "PluckPlantRate": "/PluckGauge", "CutPlantRate": "/CutGauge", "PopPlantRate": "/PopGauge",
      "WaterPlantRate": "/WaterGauge", "FloatPlantRate": "/FloatGauge",
      "PluckPlantRow": "/PluckRow", "CutPlantRow": "/CutRow", "PopPlantRow": "/PopRow", "WaterPlantRow": "/WaterRow",
      "FloatPlantRow": "/FloatRow", "SpongeDispensers": ["/Dispenser"], "WaterSpoutAndToken": "/Token",
      "SpoutStages": [{{"Spouts": ["/Spout0"]}}, {{"Spouts": ["/Spout1"]}}, {{"Spouts": ["/Spout2"]}}]}},
    "Animator": {{"Controller": {{"$type": "AnimatorController",
      "Parameters": {{"Stage": 0, "FlashLights": "trigger", "PluckPlantFruit": false, "CutPlantFruit": false}},
      "States": {{"Sleep": {{}}, "Fed": {{}}}},
      "Transitions": [{{"From": "Sleep", "To": "Fed", "When": "Stage >= 2"}}]}}}}}},
   "children": [{{"name": "Mouth", "components": {{"SphereCollider": {{"Radius": 0.5}}}}}},
     {{"name": "Reject", "position": [0, 0, -2], "rotation": [0, 180, 0]}}]}})",
                       rows, spouts);
}

// Adds the fixture to a hub that is already running, so the radio and the player are the hub's
// own. The fixture is no part of what a restart loads, which is why tests here call Reload and not
// SaveAndRestart alone.
class FuelBeastTest : public RunningHubTest {
protected:
    // Reads the colour set on this renderer's property block, not the one in its material.
    static Color Juice(const FruitSponge& sponge) { return sponge.Juice->FindPropertyBlock()->GetColor("_BaseColor"); }
    FuelBeastTest() { LoadFixture(); }

    /// Without the hub's own story, which would call on the radio too.
    void LoadFixture() {
        // Done before the fixture is loaded, since that brings a flow of its own which has to
        // stay.
        for (const Ref<Flow>& flow : FindObjectsOfType<Flow>())
            DestroyImmediate(flow->GetGameObject());
        Step();
        LoadObjects(Fixture(), "InitTestScene");
        Step();
    }

    // Loads the same objects under the same scene name, so the saved state finds them again.
    void Reload() {
        SaveAndRestart();
        LoadFixture();
    }
    static FuelBeast& Beast() { return *Find<FuelBeast>("Beast"); }
    static BalconyRadio& Radio() { return *BalconyRadio::Instance(); }
    // Names the waiting scenes in the order of the queue, which ElementsAre then checks as well.
    static std::vector<std::string> Queued() {
        std::vector<std::string> names;
        for (const BalconyRadio::RadioScene& scene : Radio().Queue())
            names.push_back(scene.Scene->Identifier);
        return names;
    }
    /// Dropped into the mouth from just above it.
    static Ref<GameObject> Feed(ResourceFlavor flavor) {
        // The mouth's sphere ends at y 10.5, so the thing starts with its centre 0.2 m above it
        // and falls in.
        return CoreUtils::SpawnPrefab(ResourceHelpers::GetPrefab(flavor), Vector3(0, 10.7f, 10), Quaternion());
    }
    void Answer() {
        // The press carries an empty hand, as nobody is really at the button. Waiting until no
        // scene plays lets the call be heard to its end, with two minutes as the limit.
        Radio().Button->OnPress.Emit(Ref<KVRHand>());
        StepUntil([] { return !Radio().PlayingScene(); }, 72 * 120);
    }
    // Stands in for the measurement, so a test can set a rate without feeding for seconds. An
    // empty value means that nothing has been measured, which is not the same as a rate of zero.
    static void Publish(ResourceFlavor flavor, std::optional<float> rate) {
        Beast().Analyzer(flavor).ThroughputPerSecond.SetValue(rate);
    }
};

TEST_F(FuelBeastTest, AGoalIsMetAtItsRateAndSilenceKeepsItSo) {
    const Ref<FuelBeastOutputGauge> gauge = Find<FuelBeastOutputGauge>("CutGauge");
    struct Case {
        std::optional<float> rate;
        float fill;
        bool met;
    };
    // The order matters, as the goal's state carries over from one case to the next. Cut fruit
    // needs 0.25. Below that the gauge shows the share of the goal times 0.88: 0.125 is half and
    // gives 0.44, and 0.2 is four fifths and gives 0.704. Reaching the goal jumps to 1. The empty
    // rate drops the gauge to 0 yet leaves the goal met, while the measured 0.2 after it takes the
    // goal away.
    for (const auto& [rate, fill, met] : std::vector<Case>{
             {0.125f, 0.44f, false}, {0.25f, 1.0f, true}, {std::nullopt, 0.0f, true}, {0.2f, 0.704f, false}}) {
        Publish(CutPlantFruit, rate);
        EXPECT_NEAR(gauge->FillTarget(), fill, 1e-4f) << rate.value_or(-1);
        EXPECT_EQ(Beast().SolvedFlavors().contains(CutPlantFruit), met) << rate.value_or(-1);
    }
    // Medicine has no goal. Asking for its rate logs an error and gives 0, but asking for its row
    // throws.
    EXPECT_EQ(Beast().GetRequiredRate(MedicineA), 0.0f);
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("Passed the wrong resource type!")));
    EXPECT_THROW(Beast().GetDisplayRow(MedicineA), std::invalid_argument);
}

TEST_F(FuelBeastTest, AllFiveTogetherSolveItAndTheTokenOutlivesARestart) {
    for (const ResourceFlavor flavor : {PluckPlantFruit, CutPlantFruit, PopPlantFruit, WaterPlantFruit})
        Publish(flavor, 1.0f);
    Publish(FloatFruit, 0.1f);
    Step();
    EXPECT_FALSE(Beast().IsSolved()) << "four are not enough";
    // Exactly the required rate is enough. The other four still hold the 1.0 they were given
    // above.
    Publish(FloatFruit, 0.5f);
    Step();
    EXPECT_TRUE(Beast().IsSolved());
    EXPECT_TRUE(Find("Token")->IsActiveSelf());
    EXPECT_FLOAT_EQ(Beast().MusicSize(), 1.0f);
    EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr("Unlocking: FuelBeastComplete")));
    // The flavour's own goal may be lost again, but the beast as a whole does not go back.
    Publish(FloatFruit, 0.0f);
    Step();
    EXPECT_TRUE(Beast().IsSolved()) << "once content, always content";

    Reload();
    EXPECT_TRUE(Beast().IsSolved());
    EXPECT_TRUE(Find("Token")->IsActiveSelf());
}

TEST_F(FuelBeastTest, MedicinesFedAtOnceRaiseAStageForEachHeardScene) {
    // The three doses are eaten within a second and a half, much faster than they are digested, so
    // they pile up in the queue.
    Feed(MedicineA);
    Step(30);
    Feed(MedicineB);
    Step(30);
    Feed(MedicineC);
    Step(30);
    // The reference stays valid only while the object lives, so it also tells whether the beast
    // ate the second MedicineA.
    const Ref<GameObject> again = Feed(MedicineA);
    Step(30);
    EXPECT_TRUE(again) << "a kind already eaten is thrown back";
    EXPECT_LT(again->GetTransform().Position().z, 9.5f);
    EXPECT_THAT(Beast().EatenMedicine(), ElementsAre(MedicineA, MedicineB, MedicineC));

    // Stages count from 0, so the first digested dose gives stage 0, and three doses end at stage
    // 2.
    StepUntil([] { return Beast().GetStage() == 0; }, 72 * 6);
    EXPECT_TRUE(Find<FruitSpout>("Spout0")->IsOn());
    EXPECT_FALSE(Find<FruitSpout>("Spout1")->IsOn());
    // Stage 0 frees the pluck row, whose spout it opens. The cut row stays jammed until stage 2,
    // when the cut fruit's spout has its turn.
    EXPECT_TRUE(Find<FuelBeastDisplayRow>("PluckRow")->IsJammed() == false);
    EXPECT_TRUE(Find<FuelBeastDisplayRow>("CutRow")->IsJammed());
    StepUntil([] { return !Radio().Queue().empty(); }, 72 * 4);
    EXPECT_THAT(Queued(), ElementsAre("ever_go_there"));
    // The stage above had to rise within six seconds, so 20 without another shows that the unheard
    // call is holding back the dose.
    Wait(20.0f);
    EXPECT_EQ(Beast().GetStage(), 0) << "the next waits until the call has been heard";
    EXPECT_FALSE(Find<ObjectSpawner>("Dispenser")->IsEnabled());

    Answer();
    StepUntil([] { return Beast().GetStage() == 1; }, 72 * 6);
    EXPECT_TRUE(Find<ObjectSpawner>("Dispenser")->IsEnabled());
    // The animator's number is one ahead of GetStage here. Its 1 is already taken by
    // Flow_RaiseTheBeast, which sets it when the player comes near.
    EXPECT_EQ(Find<Animator>("Beast")->GetInteger("Stage"), 2);
    StepUntil([] { return !Radio().Queue().empty(); }, 72 * 4);
    Answer();
    StepUntil([] { return Beast().GetStage() == 2; }, 72 * 6);
    EXPECT_FALSE(Find<FuelBeastDisplayRow>("CutRow")->IsJammed());
    // The animator's flags carry the names of the resources that the spouts fire.
    EXPECT_TRUE(Find<Animator>("Beast")->GetBool("CutPlantFruit"));
    StepUntil([] { return !Radio().Queue().empty(); }, 72 * 4);
    EXPECT_THAT(Queued(), ElementsAre("launching_the_ship_1"));
    EXPECT_TRUE(Beast().QueuedMedicine().empty());
    // Raising all the stages brings the music to 0.6. The full 1.0 comes with solving the beast.
    EXPECT_FLOAT_EQ(Beast().MusicSize(), 0.6f);
}

TEST_F(FuelBeastTest, LooseFruitAndFragmentsAreThrownBack) {
    for (const ResourceFlavor flavor : {PluckPlantFruit, MedicineAFragment}) {
        const Ref<GameObject> thing = Feed(flavor);
        Step(30);
        // The thing must have survived, as the next line reads its position.
        ASSERT_TRUE(thing) << EnumName(flavor);
        EXPECT_LT(thing->GetTransform().Position().z, 9.5f) << EnumName(flavor);
    }
    EXPECT_TRUE(Beast().EatenMedicine().empty());
    Step(72);
    // Still empty after a second: a fruit that was thrown back does not enter the rate, not even
    // as zero.
    EXPECT_EQ(Beast().Analyzer(PluckPlantFruit).ThroughputPerSecond.Value(), std::nullopt);
}

TEST_F(FuelBeastTest, AReloadJustAfterAStageRoseDigestsNothingTwice) {
    Feed(MedicineA);
    StepUntil([] { return Beast().GetStage() == 0; }, 72 * 6);
    // Falls between the rise of the stage and its radio call, the moment at which a reload could
    // lose the call or digest the dose again.
    Wait(1.0f);
    Reload();
    EXPECT_EQ(Beast().GetStage(), 0);
    EXPECT_TRUE(Beast().QueuedMedicine().empty());
    EXPECT_THAT(Queued(), ElementsAre("ever_go_there")) << "its call goes out at once";
    // Twice the time allowed for digesting a dose. A medicine left in the queue would have raised
    // the stage by now.
    Wait(12.0f);
    EXPECT_EQ(Beast().GetStage(), 0);
}

TEST_F(FuelBeastTest, AnAwaitedSceneThatLeftTheRadioEndsTheWait) {
    Feed(MedicineA);
    // The second dose is there to show that the beast goes on: it can be digested only after the
    // wait has ended.
    Feed(MedicineB);
    StepUntil([] { return !Radio().Queue().empty(); }, 72 * 10);
    ASSERT_TRUE(Beast().WaitingForBalconyScene());
    Reload();
    ASSERT_TRUE(Beast().WaitingForBalconyScene()) << "still on the radio after the reload";
    // The call is dropped without being heard.
    const_cast<std::vector<BalconyRadio::RadioScene>&>(Radio().Queue()).clear();
    // One step is enough for the beast to notice that the scene it waits for is no longer on the
    // radio.
    Step();
    EXPECT_FALSE(Beast().WaitingForBalconyScene());
    StepUntil([] { return Beast().GetStage() == 1; }, 72 * 6);
}

TEST_F(FuelBeastTest, ARowShowsItsRatesOnlyOnceUnjammed) {
    FuelBeastDisplayRow& row = *Find<FuelBeastDisplayRow>("PluckRow");
    // The rate arrives while the row is jammed. It is kept and not shown, and SetJammed(false)
    // then brings it up without another update.
    row.UpdateRate({0.5f, PluckPlantFruit});
    EXPECT_TRUE(Find("PluckRow/Jammed")->IsActiveSelf());
    EXPECT_FALSE(Find("PluckRow/Rate")->IsActiveSelf());
    row.SetJammed(false);
    const Ref<TextBlock> text = Find<TextBlock>("PluckRow/Rate");
    // The row shows fruit per minute, the current rate before the required one: 0.5 * 60 is 30.
    EXPECT_EQ(text->Text(), "30 / 30");
    const auto background = [] {
        return Find<MeshRenderer>("PluckRow/Rate")->FindPropertyBlock()->GetColor("_BaseColor");
    };
    EXPECT_EQ(background(), Color::Red) << "equal is not above";
    // 0.4999 * 60 is 29.994, which is shown rounded as 30, so the text alone does not tell whether
    // the goal is reached.
    row.UpdateRate({0.4999f, PluckPlantFruit});
    EXPECT_EQ(text->Text(), "30 / 30");
    row.UpdateRate({0.6f, PluckPlantFruit});
    EXPECT_EQ(text->Text(), "36 / 30");
    EXPECT_EQ(background(), Color::Green);
}

TEST_F(FuelBeastTest, AGaugeDrawsWithinItsScales) {
    FuelBeastOutputGauge& gauge = *Find<FuelBeastOutputGauge>("PopGauge");
    // Targets outside the scale are held at its ends: 3 is drawn as 1, and -2 as 0.2, so the
    // surface never shrinks to nothing.
    for (const auto& [target, scale] : std::vector<std::pair<float, float>>{{3.0f, 1.0f}, {-2.0f, 0.2f}}) {
        gauge.MoveFillSurface(target);
        // The surface moves towards its target over time, so it is given four seconds to arrive.
        Wait(4.0f);
        EXPECT_NEAR(Find("PopGauge/Fill")->GetTransform().LocalScale().z, scale, 1e-3f);
    }
}

TEST_F(FuelBeastTest, ASpoutWaitsThreeSecondsThenFiresTheSameSpinsEachPass) {
    FruitSpout& spout = *Find<FruitSpout>("Spout0");
    spout.TurnOn();
    const auto fire = [&] {
        spout.FireFruit();
        std::vector<Ref<Resource>> fruit = FindObjectsOfType<Resource>();
        return fruit;
    };
    // The count of all resources before firing, since the scene may hold some already.
    const size_t before = FindObjectsOfType<Resource>().size();
    Wait(2.9f);
    EXPECT_EQ(fire().size(), before) << "too soon";
    // Together with the 2.9 s above this makes 3.1, just past the spout's wait of three seconds.
    Wait(0.2f);
    // Starts the random sequence afresh. Doing so before both shots is what makes their spins
    // equal.
    spout.RecreateRand();
    ASSERT_EQ(fire().size(), before + 1);
    // Relies on the newest resource standing last in the list.
    const Vector3 first = FindObjectsOfType<Resource>().back()->GetComponentInParent<Rigidbody>()->AngularVelocity();
    spout.RecreateRand();
    fire();
    const Vector3 second = FindObjectsOfType<Resource>().back()->GetComponentInParent<Rigidbody>()->AngularVelocity();
    EXPECT_EQ(first, second);
}

TEST_F(FuelBeastTest, APumpFiresOnItsTimelineOnceOpen) {
    // Fired fruit fall out of the world and are gone, so each is counted as it comes.
    std::set<std::pair<uint32_t, uint32_t>> fired;
    // Returns the total over all calls so far, not the number of the last one, because the set is
    // shared between them. Looking after every step catches fruit that would be gone by the end,
    // and the limit at x -15 leaves out what does not come from the pump. The generation belongs
    // to the key because an index can be used again once its object is destroyed.
    const auto watch = [&](float seconds) {
        for (int step = 0; step < RoundToInt(seconds * 72.0f); ++step) {
            Step();
            for (const Ref<Resource>& fruit : FindObjectsOfType<Resource>())
                if (fruit->GetTransform().Position().x < -15.0f)
                    fired.insert({fruit->Id().Index, fruit->Id().Generation});
        }
        return fired.size();
    };
    EXPECT_EQ(watch(5.0f), 0u) << "shut";
    Find<FruitSpout>("Pump")->TurnOn();
    EXPECT_EQ(watch(2.9f), 0u) << "clearing its throat";
    EXPECT_EQ(watch(8.0f), 4u) << "one at each marker";
}

TEST_F(FuelBeastTest, ASpongeSoaksUpEverythingAndOnlyFruitFeedsTheBeast) {
    const Ref<GameObject> sponge = CoreUtils::SpawnPrefab(
        Assets::Load<GameObject>("Assets/Game/Platforms/FuelBeast/Sponge"), Vector3(5, 20, 5), Quaternion());
    // Held still in the air, so that it does not fall away from the fruit dropped on it.
    sponge->GetComponent<Rigidbody>()->SetKinematic(true);
    Step();
    // Starts 2 cm above the sponge's centre, so two steps are enough for it to be soaked up.
    const auto drop = [&](ResourceFlavor flavor) {
        CoreUtils::SpawnPrefab(ResourceHelpers::GetPrefab(flavor), Vector3(5, 20.02f, 5), Quaternion());
        Step(2);
    };
    FruitSponge& soaked = *sponge->GetComponent<FruitSponge>();
    // One short of full, so the shell must still be below its largest size. The medicine that
    // follows is the twentieth.
    for (int i = 0; i < 19; ++i)
        drop(PluckPlantFruit);
    EXPECT_LT(soaked.Shell->LocalScale().x, soaked.MaxShellScale);
    drop(MedicineB);
    EXPECT_EQ(soaked.NumAbsorbed(), 20);
    EXPECT_FLOAT_EQ(soaked.JuiceScale().TargetValue, soaked.MaxJuiceScale) << "full at twenty";
    // The 21st thing no longer changes the size but is still entered under its flavour.
    drop(CutPlantFruit);
    EXPECT_FLOAT_EQ(soaked.Resources[PluckPlantFruit], 19.0f);
    EXPECT_FLOAT_EQ(soaked.Resources[MedicineB], 1.0f) << "medicine is soaked up too";
    EXPECT_FLOAT_EQ(soaked.Resources[CutPlantFruit], 1.0f) << "and still counts past full";
    // With 19 of the 21, pluck fruit still gives the juice its colour.
    EXPECT_EQ(Juice(soaked), ResourceHelpers::GetAssociatedColor(PluckPlantFruit));

    // The sponge can fall again only now, and it is then set above the mouth.
    sponge->GetComponent<Rigidbody>()->SetKinematic(false);
    sponge->GetTransform().SetPosition({0, 10.8f, 10});
    // The reference turns false when the beast has eaten the sponge.
    StepUntil([&] { return !sponge; }, 72);
    EXPECT_TRUE(Beast().EatenMedicine().empty()) << "medicine in a sponge is no dose";
    // The pluck fruit inside does reach the analyzer, unlike the loose fruit in
    // LooseFruitAndFragmentsAreThrownBack.
    StepUntil([] { return Beast().Analyzer(PluckPlantFruit).ThroughputPerSecond.Value().has_value(); }, 72 * 2);
}

TEST_F(FuelBeastTest, OnlyThePlayersHeadRaisesTheBeastAndOnlyOnce) {
    Animator& animator = *Find<Animator>("Beast");
    // The signal is sent by hand, so neither the head nor the hand has to be moved into the
    // trigger.
    Signal<Ref<Collider>>& entering = TriggerStreams::Of(*Find<Collider>("Raise")).OnEnter;
    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    entering.Emit(rig.LeftHand->GetComponentInChildren<Collider>());
    Step();
    EXPECT_EQ(animator.GetInteger("Stage"), 0) << "a hand";
    entering.Emit(rig.Head->GetComponentInChildren<Collider>());
    Step();
    EXPECT_EQ(animator.GetInteger("Stage"), 1);
    EXPECT_TRUE(Find<Flow_RaiseTheBeast>("Raise")->IsFinished());
    Reload();
    EXPECT_TRUE(Find<Flow_RaiseTheBeast>("Raise")->IsFinished()) << "it does not wait again";
}

TEST_F(FuelBeastTest, TheWellDrawsInSpongesAndNothingElse) {
    // Sponge and fruit lie 1.5 m from the centre on opposite sides, inside the well's 2 m and
    // clear of the mouth's 0.5 m.
    const Ref<GameObject> sponge = CoreUtils::SpawnPrefab(
        Assets::Load<GameObject>("Assets/Game/Platforms/FuelBeast/Sponge"), Vector3(1.5f, 10, 10), Quaternion());
    const Ref<GameObject> fruit = Feed(PluckPlantFruit);
    // Moved before the next step runs, so the fruit never falls into the mouth above which Feed
    // places it.
    fruit->GetTransform().SetPosition({-1.5f, 10, 10});
    Step(20);
    EXPECT_LT(sponge->GetComponent<Rigidbody>()->Velocity().x, -0.8f) << "towards the mouth";
    // Just the sideways speed is compared, since falling would change y.
    EXPECT_NEAR(fruit->GetComponent<Rigidbody>()->Velocity().x, 0.0f, 1e-3f);
}

}
}
