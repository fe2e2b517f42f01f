/*
 * Plays the hub's level-select console as a whole: plunger, globe, lever, price, key slot and
 * displays. Start loads the hub and waits through Settle until room and globe are at rest; after
 * Restart a test has to call it again. Choose puts the plunger on a room's spot and LeaveTheFloor
 * brings about the measurement the lever waits for; a pull then either refuses with a help bubble
 * or starts the lift. Bank, save state and selection are reached through singletons, so what one
 * step of a test leaves there is what its next step finds.
 */
#include "core/harness/Paths.h"
#include "core/hud/HelpBubble.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/SaveManager.h"
#include "engine/effects/LineRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextBlock.h"
#include "game/economy/ResourceHelpers.h"
#include "game/economy/Stockpile.h"
#include "game/level_select/EstimationDisplay.h"
#include "game/level_select/LevelSelectIngest.h"
#include "game/level_select/LevelSelectPointer.h"
#include "game/level_select/LevelSelectSphere.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/level_select/LevelSelectorStockpileDisplay.h"
#include "game/level_select/LevelToken.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformCost.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformTransition.h"
#include "game/platforms/PuzzleArea.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "support/HarnessTest.h"
#include "utilities/springs/Followers.h"

namespace vessen::inline tests {
namespace {

using enum ResourceFlavor;
const std::string Garden = "Platform_Act1_Garden", Study = "Platform_Act1_Study", Kitchen = "Platform_Act1_LaboratoryB";

/// The game's own hub, begun in the Garden.
class ConsoleTest : public HarnessTest {
protected:
    void Start() {
        // Where the opening is over, unless the test chose otherwise.
        if (!std::filesystem::exists(Paths::Absolute().Settings / "VessenCoreSettings.json"))
            WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": false})");
        StartHarness();
        Scenes::LoadNow(SceneLoadingManager::MainScenePath);
        Settle();
    }
    // Waits for both the manager and the transition, since either may still be changing rooms, and
    // then for the globe to stop turning. The last 300 steps are a little over four seconds at 72
    // a second.
    void Settle() {
        Step();
        StepUntil([] {
            return !PlatformManager::Instance()->ChangingPlatforms() &&
                   !PlatformTransition::Instance()->ChangingPlatforms();
        });
        StepUntil([] { return !Console().Sphere->IsTurning(); });
        Step(300);
    }
    void Save() { RunToEnd(SaveManager::Instance()->RequestAndWaitForWrittenSave()); }

    static LevelSelector& Console() { return LevelSelector::Instance(); }
    static LevelSelectSpot& SpotOf(const std::string& room) { return *LevelSelector::Spots().at(room); }
    static float Banked() { return Stockpile::Instance().GetResourceNumberFloat(PluckPlantFruit); }
    /// Its head steps off the room's floor, which starts a measurement; an empty room is measured at once.
    static void LeaveTheFloor() {
        PlatformManager::Instance()
            ->CurrentPlatform->Content()
            ->GetComponentInChildren<PuzzleArea>()
            ->OnPlayerExit.Emit(RealPlayer::Instance());
    }
    /// Reveals it at once and sticks the plunger on it.
    void Choose(const std::string& room) {
        LevelSelectSpot& spot = SpotOf(room);
        if (!spot.IsShown()) {
            Console().RunCoroutine(spot.Reveal(true));
            StepUntil([&spot] { return spot.IsShown(); });
        }
        LevelSelectPointer& pointer = LevelSelectPointer::Instance();
        // Without a target the follower cannot draw the plunger away from the spot it is put on.
        // Body and transform are both moved, so that they agree before the steps in which the
        // selection is made.
        pointer.GetComponent<FollowTransform>()->Target = nullptr;
        pointer.HandleBody->SetPosition(spot.GetTransform().Position());
        pointer.GetTransform().SetPosition(spot.GetTransform().Position());
        Step(2);
        // A failed ASSERT leaves only Choose; the calling test runs on.
        ASSERT_EQ(pointer.CurrentSelection().Get(), &spot);
    }
    // At 72 steps a second, cut to a whole number: 0.5 gives 36 and 2 gives 144.
    static int StepsFor(float seconds) { return static_cast<int>(seconds * 72.0f); }
    // Collects the text of each bubble still up, including those from earlier pulls, so callers
    // look for one text with Contains instead of comparing the whole list.
    static std::vector<std::string> Bubbles() {
        std::vector<std::string> texts;
        for (const Ref<HelpBubble>& bubble : FindObjectsOfType<HelpBubble>())
            texts.push_back(bubble->GetComponentInChildren<TextBlock>()->Text());
        return texts;
    }
};

TEST_F(ConsoleTest, TheLeverRefusesInTurnAndChargesARoomOnce) {
    Start();
    Choose(Kitchen);
    Choose(Garden);
    // With the player back on the floor the analysis is not finished. The Garden is also the room
    // the lift is already in, so two refusals apply, and the bubble shows that the analysis comes
    // first.
    PlatformManager::Instance()->CurrentPlatform->Content()->GetComponentInChildren<PuzzleArea>()->OnPlayerEnter.Emit(
        RealPlayer::Instance());
    const Ref<HingeJoint> hinge = Console().ChangePlatformsLever->Hinge;
    Console().OnChangePlatformsLeverPull();
    EXPECT_THAT(Bubbles(), Contains("Please wait for the analysis to finish."));
    EXPECT_EQ(hinge->Limits().Max, LevelSelector::LeverBlockedDegrees);

    LeaveTheFloor();
    ASSERT_TRUE(Console().ReadyToChangePlatforms());
    Console().OnChangePlatformsLeverPull();
    EXPECT_THAT(Bubbles(), Contains("You are already in this room."));
    EXPECT_EQ(hinge->Limits().Max, LevelSelector::LeverBlockedDegrees);

    // Another room frees the lever even while its price cannot be paid; the bank is asked only
    // when the lever is pulled.
    Choose(Study);
    EXPECT_EQ(hinge->Limits().Max, LevelSelector::LeverFreeDegrees);
    const Ref<PlatformCost> price = SpotOf(Study).GetCost();
    // One short of the price. The bank was empty before, so the check after the pull shows that a
    // refusal takes nothing.
    Stockpile::Instance().AddResources({static_cast<int>(price->Cost.Number) - 1, PluckPlantFruit}, false);
    Console().OnChangePlatformsLeverPull();
    EXPECT_THAT(Bubbles(), Contains("The lift requires " + price->Cost.ToRichTextString() + " to move."));
    EXPECT_EQ(Banked(), price->Cost.Number - 1);
    EXPECT_FALSE(PlatformTransition::Instance()->ChangingPlatforms());

    // The last unit makes the bank equal to the price, which is enough, and leaves 0. The price
    // counts as satisfied from the pull on, before the lift has arrived.
    Stockpile::Instance().AddResources({1, PluckPlantFruit}, false);
    Console().OnChangePlatformsLeverPull();
    EXPECT_THAT(Bubbles(), Contains(price->Cost.ToRichTextString() + " juice spent."));
    EXPECT_EQ(Banked(), 0.0f);
    EXPECT_TRUE(price->Satisfied() && PlatformTransition::Instance()->ChangingPlatforms());

    // Once the old room has gone, a pull names no new room and pays for nothing.
    StepUntil([] { return !PlatformTransition::Instance()->TakesRequests(); });
    // The Kitchen is chosen while the lift is already bound for the Study: the 100 fruit stay in
    // the bank, and Settle still ends in the Study.
    Choose(Kitchen);
    Stockpile::Instance().AddResources({100, CutPlantFruit}, false);
    Console().OnChangePlatformsLeverPull();
    EXPECT_FALSE(SpotOf(Kitchen).GetCost()->Satisfied());
    EXPECT_EQ(Stockpile::Instance().GetResourceNumber(CutPlantFruit), 100);
    Settle();
    EXPECT_EQ(PlatformManager::Instance()->CurrentPlatform->Name(), Study);

    // Goes to the Garden and back to the Study, which was paid for above. All 50 must remain at
    // the end, so neither trip may charge. The player leaves the floor before each pull because
    // the lever refuses until a measurement is done.
    Stockpile::Instance().AddResources({50, PluckPlantFruit}, false);
    for (const std::string& room : {Garden, Study}) {
        LeaveTheFloor();
        Choose(room);
        Console().OnChangePlatformsLeverPull();
        Settle();
        EXPECT_EQ(PlatformManager::Instance()->CurrentPlatform->Name(), room);
    }
    EXPECT_EQ(Banked(), 50.0f);
}

TEST_F(ConsoleTest, LaterActsWaitForTheBeastsUnlessPlayedFromAnywhere) {
    struct Case {
        bool fromTheStart;
        std::string room, flag;
        // Empty means the flag was never written, which the gate has to treat like true.
        std::optional<bool> incomplete;
        const char* refusal;  // null: the gate lets it by
    };
    constexpr auto Underwater = "This room is underwater and can't be accessed yet.";
    constexpr auto Tangled = "This room is tangled in the roots and can't be accessed yet.";
    // When played from the start, only a flag written as false opens an act. The last case writes
    // no flag and passes because PlayFromBeginningOfGame is off.
    const std::vector<Case> cases{
        {true, "Platform_Act2_Unbuilt", "FrogBeastIncomplete", {}, Underwater},
        {true, "Platform_Act2_Unbuilt", "FrogBeastIncomplete", true, Underwater},
        {true, "Platform_Act2_Unbuilt", "FrogBeastIncomplete", false, nullptr},
        {true, "Platform_Act3_Unbuilt", "BellBeastIncomplete", {}, Tangled},
        {true, "Platform_Act3_Unbuilt", "BellBeastIncomplete", false, nullptr},
        {false, "Platform_Act2_Unbuilt", "FrogBeastIncomplete", {}, nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.room + " " + each.flag);
        WriteSettings("VessenCoreSettings", fmt::format(R"({{"PlayFromBeginningOfGame": {}}})", each.fromTheStart));
        Start();
        LeaveTheFloor();
        Choose(Study);
        if (each.incomplete)
            SaveManager::Instance()->CurrentSaveState.PutGlobal(each.flag, *each.incomplete);
        // The gate reads only the name; past it, the price asks the registry for a room that is not there.
        SpotOf(Study).Level.PlatformScene.SetScenePath("Assets/Game/Platforms/" + each.room);
        if (each.refusal) {
            Console().OnChangePlatformsLeverPull();
            EXPECT_THAT(Bubbles(), Contains(each.refusal));
        } else {
            EXPECT_THROW(Console().OnChangePlatformsLeverPull(), ContentError);
            EXPECT_THAT(Bubbles(), Not(Contains(HasSubstr("accessed yet"))));
        }
        // Ends this game, so that the next case writes its settings before its own Start.
        Restart();
    }
}

TEST_F(ConsoleTest, ASwallowedKeyCountsFromTheStartAndTheSpotRisesAfterAnySave) {
    Start();
    const Ref<LevelToken> key =
        Instantiate(Assets::Load<GameObject>("Assets/Game/LevelSelect/Token"))->GetComponent<LevelToken>();
    key->PlatformRef.PlatformScene.SetScenePath("Assets/Game/Platforms/" + Study);
    const Vector3 mouth = Console().Ingest->Loc_Slot->Position() + Axis::Up * 0.05f;
    key->GetComponent<Rigidbody>()->SetPosition(mouth);
    key->GetTransform().SetPosition(mouth);
    Step(2);
    ASSERT_TRUE(Console().Ingest->IsSwallowing());
    EXPECT_FALSE(SpotOf(Study).Activated);
    // Saved in the middle of the swallowing, while the spot is not yet activated. The count of 2
    // already includes this key; if it waited for the spot, a save made now would lose the key.
    Save();
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveState.GetGlobal<int>(LevelSelectSphere::ActivatedPlatformsCountKey),
              2);

    Restart();
    Start();
    // The Study comes back activated and shown although the save was made before its spot had
    // risen. The Kitchen shows that only the key's own room was added.
    EXPECT_TRUE(SpotOf(Study).Activated && SpotOf(Study).IsShown());
    EXPECT_FALSE(SpotOf(Kitchen).Activated);
}

TEST_F(ConsoleTest, AShownSpotComesToFaceTheFocusAndTheLockPullsAllTheWay) {
    Start();
    LevelSelectSphere& globe = *Console().Sphere;
    const LevelSelectSpot& study = SpotOf(Study);
    // From the Garden, whose spot the lock holds at first, to the Study, with and without the lock.
    const auto turn = [&](bool locking) {
        // Jumps to the Garden, so that both runs start from the same place. The turn to the Study
        // takes its time, and its steps are counted.
        globe.RotateToLevelSpot(SpotOf(Garden), true);
        Step(2);
        globe.UseLocking = locking;
        globe.RotateToLevelSpot(study, false);
        EXPECT_FALSE(globe.Globe->CanBeGrabbed);
        const int steps = StepUntil([&] { return !globe.IsTurning(); });
        EXPECT_TRUE(globe.Globe->CanBeGrabbed);
        // The spot faces the focus when its parent's forward is within one degree of the line from
        // the globe's body to the focus target.
        EXPECT_LT(Angle(study.GetTransform().Parent()->Forward(),
                        globe.FocusTargetShowTokens->Position() - globe.GlobeBody->Position()),
                  1.0f);
        return steps;
    };
    const int free = turn(false);
    // Both runs have to end at the focus, but the lock must change how long the turn takes; equal
    // counts would mean that it had no part in it. Which run is quicker is not checked.
    EXPECT_NE(turn(true), free);
}

TEST_F(ConsoleTest, TheDisplayShowsTheRateAndSqueezesItsHistory) {
    Start();
    EstimationDisplay& display = *Console().Display;
    display.ClearDisplay();
    // Rates go in per second and are shown per minute. 0.4 a minute reads as 0 but still counts as
    // output, so the graph stays; a rate of exactly 0, as set next, changes the text and hides the
    // graph.
    display.SetEstimate({0.4f / 60.0f, PluckPlantFruit});
    EXPECT_EQ(display.MetricText->Text(),
              "<mark=#000000A0> 0 " + ResourceHelpers::SpriteTag(PluckPlantFruit) + "/min </mark>");
    EXPECT_TRUE(display.Graph->GetGameObject().IsActiveSelf());
    display.SetEstimate({0.0f, PluckPlantFruit});
    EXPECT_EQ(display.MetricText->Text(), "<mark=#000000A0> No output detected. </mark>");
    EXPECT_FALSE(display.Graph->GetGameObject().IsActiveSelf());
    EXPECT_EQ(display.ReadyText->Text(), "Ready for archival.");
    display.SetEstimate({1234.0f / 60.0f, PluckPlantFruit});
    EXPECT_THAT(display.MetricText->Text(), HasSubstr(" 1,234 "));

    display.ClearDisplay();
    // One data point makes two positions: the graph holds one position more than it has data
    // points, so 13 after the twelfth.
    display.AddDataPoint(250.0f);
    ASSERT_EQ(display.Graph->PositionCount(), 2);
    EXPECT_VECTOR_NEAR(display.Graph->Position(0), Vector3(0.02f, 0.2f, 0.0f), 1e-5f);
    for (int point = 2; point <= 11; ++point)
        display.AddDataPoint(30.0f);
    // Position 11 lies 11 * 0.04 = 0.44 to the left. The twelfth data point halves the spacing,
    // which puts position 12 at 12 * 0.02 = 0.24 and the next one at 13 * 0.02 = 0.26.
    EXPECT_NEAR(display.Graph->Position(11).x, -0.44f, 1e-5f);
    display.AddDataPoint(30.0f);
    ASSERT_EQ(display.Graph->PositionCount(), 13);
    EXPECT_NEAR(display.Graph->Position(12).x, -0.24f, 1e-5f);
    display.AddDataPoint(30.0f);
    EXPECT_NEAR(display.Graph->Position(13).x, -0.26f, 1e-5f);
}

TEST_F(ConsoleTest, TheStockpileListChangesOnlyWithAWholeUnit) {
    Start();
    const Ref<TextBlock> list = FindObjectOfType<LevelSelectorStockpileDisplay>()->Text;
    EXPECT_EQ(list->Text(), "");
    Stockpile::Instance().AddResources({3, PluckPlantFruit}, false);
    Stockpile::Instance().AddResources({2, CutPlantFruit}, false);
    const std::string both = ResourceAmount(3, PluckPlantFruit).ToRichTextString(true) + "\n" +
                             ResourceAmount(2, CutPlantFruit).ToRichTextString(true) + "\n";
    EXPECT_EQ(list->Text(), both);
    // 3.2 still reads as 3. Taking 3 then leaves 0.2, less than a whole unit, and the line goes.
    // No step runs in between, so the list has to follow the bank at once.
    Stockpile::Instance().ChangeResources(PluckPlantFruit, 0.2f);
    EXPECT_EQ(list->Text(), both);
    Stockpile::Instance().TryDeductResources({3, PluckPlantFruit});
    EXPECT_EQ(list->Text(), ResourceAmount(2, CutPlantFruit).ToRichTextString(true) + "\n");
    Stockpile::Instance().TryDeductResources({2, CutPlantFruit});
    EXPECT_EQ(list->Text(), "");
}

TEST_F(ConsoleTest, ThePlungerHeldIntoTheGlobesSkinNeitherPushesNorIsPushed) {
    Start();
    LevelSelectSphere& sphere = *Console().Sphere;
    StepUntil([&] { return !sphere.IsTurning(); });
    // With the lock, the pointer and its follower switched off, none of them can move the globe or
    // the plunger and pass for a push between the two.
    sphere.UseLocking = false;
    LevelSelectPointer& pointer = LevelSelectPointer::Instance();
    pointer.SetEnabled(false);
    pointer.GetComponent<FollowTransform>()->SetEnabled(false);
    // Off its spot, as when it is taken.
    pointer.GetComponent<KVRInteractableItem>()->KinematicState().SetBaseValue(false);
    Rigidbody& plunger = *pointer.HandleBody;
    const Rigidbody& globe = *sphere.GlobeBody;
    const Quaternion before = globe.Rotation();
    // Its tip sunk to a spot's depth, and its shaft across the skin, a little aslant, as a hand holds it.
    const Vector3 at = globe.Position() + Vector3(0.05f, 0.0f, -0.16f);
    plunger.SetPosition(at);
    plunger.SetRotation(LookRotation(globe.Position() + Vector3(0.1f, 0.0f, 0.0f) - at, Axis::Up));
    // Speed left over from before the move would carry the plunger off and look like a push.
    plunger.SetVelocity({});
    Step(StepsFor(0.5f));
    EXPECT_VECTOR_NEAR(plunger.Position(), at, 0.002f);
    EXPECT_LT(Angle(globe.Rotation(), before), 0.5f);
}

TEST_F(ConsoleTest, ByNightTheLeverIsOutOfReachAndThePlungerLetsGoFarFromHome) {
    Start();
    const Ref<KVRInteractableItem> handle = Console().ChangePlatformsLever->Handle;
    VessenLightingManager::SetTimeOfDay(TimeOfDay::Night);
    Step();
    EXPECT_FALSE(handle->CanBeGrabbed);
    VessenLightingManager::SetTimeOfDay(TimeOfDay::Day);
    Step();
    EXPECT_TRUE(handle->CanBeGrabbed);

    LevelSelectPointer& pointer = LevelSelectPointer::Instance();
    ASSERT_EQ(pointer.CurrentSelection()->RoomName(), Garden);
    std::vector<bool> heard;
    // Keeps only whether there is a spot. A single false means that the coming off is reported
    // once and that no spot is selected afterwards.
    pointer.OnSelectionChange.Subscribe(Console(), [&](Ref<LevelSelectSpot> spot) { heard.push_back(bool(spot)); });
    // Drawn beyond its reach, the plunger comes off and springs home.
    const Vector3 home = pointer.PositionSpring.TargetValue;
    pointer.GetComponent<FollowTransform>()->RelativePosition = Axis::Forward * (pointer.MaxDistanceFromHome + 0.5f);
    Step(2);
    EXPECT_FALSE(pointer.CurrentSelection());
    EXPECT_THAT(heard, ElementsAre(false));
    Step(StepsFor(2.0f));
    EXPECT_VECTOR_NEAR(pointer.GetTransform().Position(), home, 0.01f);
}

TEST_F(ConsoleTest, APlungerThatTheGlobesTurnTearsOffSticksToNoSpotOnItsWayHome) {
    Start();
    // Each spot is revealed, so that the way home leads past shown spots and not only the chosen
    // one.
    for (const auto& [room, spot] : LevelSelector::Spots())
        Console().RunCoroutine(spot->Reveal(true));
    // Torn off the Garden's spot by this turn, the plunger is home again before it is stuck on the fuel beast's.
    Console().Sphere->RotateToLevelSpot(SpotOf("Platform_Act3_FuelBeast"), true);
    Step(StepsFor(2.0f));
    Choose("Platform_Act3_FuelBeast");
    LevelSelectPointer& pointer = LevelSelectPointer::Instance();
    std::vector<std::string> heard;
    // Subscribed after Choose, whose own selection would otherwise be the first entry. One lone
    // empty name then means torn off once and stuck to nothing since.
    pointer.OnSelectionChange.Subscribe(
        Console(), [&](Ref<LevelSelectSpot> spot) { heard.push_back(spot ? spot->RoomName() : ""); });
    // As a fed key turns the globe to the far side, past the other spots.
    Console().Sphere->RotateToLevelSpot(SpotOf("Platform_Act3_WaterMedicine"), false);
    StepUntil([] { return !Console().Sphere->IsTurning(); });
    // Leaves 144 steps for the way home, during which a late catch on another spot would still be
    // heard.
    Step(StepsFor(2.0f));
    EXPECT_THAT(heard, ElementsAre(""));
    EXPECT_VECTOR_NEAR(pointer.GetTransform().Position(), pointer.PositionSpring.TargetValue, 0.01f);
}

}
}
