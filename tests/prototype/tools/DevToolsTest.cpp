/*
 * Exercises the developer tools against running scenes: the naming and export of recorded clones,
 * keyboard shortcuts, a lever that sets a creature's stage, and a dial that chooses rooms. Input
 * goes in as queued device states, emitted events or a turned transform, and the tests step until
 * the effect can be read. Room changes take many steps, so tests of them wait on the managers'
 * state. Log lines are consumed when read, and the save checks depend on that.
 */
#include "core/assistants/AssistantManagement.h"
#include "core/assistants/AssistantSetAsset.h"
#include "core/assistants/CloningTool.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/input/DeviceStates.h"
#include "engine/input/InputSystem.h"
#include "engine/render/AppWindow.h"
#include "game/beasts/FuelBeast.h"
#include "game/beasts/FuelBeastFeeding.h"
#include "game/platforms/PlatformTransition.h"
#include "game/presentation/RunningHubTest.h"
#include "kappel/controls/Dials.h"
#include "kappel/controls/KVRLever.h"
#include "prototype/tools/DebugControls.h"
#include "prototype/tools/FuelBeastDebugLever.h"
#include "prototype/tools/PrototypeGameplayManager.h"
#include "prototype/tools/PuzzleSelector.h"
#include "prototype/visuals/LoopVisuals.h"
#include "support/RigTest.h"

namespace vessen {
namespace {

TEST(PrototypeGameplayManagerNames, DayComesBeforeAMonthWithoutItsZero) {
    // std::tm counts months from 0 and years from 1900, so March 2022 goes in as 2 and 122.
    const auto at = [](int year, int month, int day, int hour, int minute, int second) {
        return std::tm{.tm_sec = second,
                       .tm_min = minute,
                       .tm_hour = hour,
                       .tm_mday = day,
                       .tm_mon = month - 1,
                       .tm_year = year - 1900};
    };
    // The 7th of March gives "07-3": the day is padded to two digits and the month isn't, while
    // the time is padded throughout.
    EXPECT_EQ(PrototypeGameplayManager::ExportFileName("Main", at(2022, 3, 7, 9, 5, 3)),
              "Main-2022-07-3--09-05-03.assistants");
    EXPECT_EQ(PrototypeGameplayManager::ExportFileName("Workshop", at(2023, 12, 25, 23, 59, 9)),
              "Workshop-2023-25-12--23-59-09.assistants");
}

using PrototypeGameplayManagerTest = RigTest;

TEST_F(PrototypeGameplayManagerTest, TheStoredSetComesInWearingTheTemplateAndEveryCloneIsWrittenDownAtTheEnd) {
    const auto recording =
        Record(40, [&](int step) { Body().Right.Pose.Position.x = 0.01f * static_cast<float>(step); });
    const Ref<AssistantSetAsset> stored = Assets::Create<AssistantSetAsset>();
    stored->SetData({{{.Recording = recording}, {.Recording = recording}}, 2});
    LoadObjects(R"({"name": "Dev", "active": false, "components": {
                      "PrototypeGameplayManager": {"AssistantPrefabOverride": "Assets/Prototype/Visuals/Clone"}}})");
    // The slot is filled while the object is inactive, so the stored set is there when the manager
    // starts.
    Find<PrototypeGameplayManager>("Dev")->SaveSlot = stored;
    Find("Dev")->SetActive(true);
    Step(2);
    ASSERT_EQ(Assistant::AllAssistants().size(), 2u);
    for (const Ref<Assistant>& clone : Assistant::AllAssistants())
        EXPECT_TRUE(clone->GetComponentInChildren<DotNumbering>(Inactive::Include));
    EXPECT_EQ(FindObjectOfType<CloningTool>()->RigClonePrefabOverride,
              Find<PrototypeGameplayManager>("Dev")->AssistantPrefabOverride);

    // Empties the log so that the last check reads only what the shutdown writes.
    log.Take(LogLevel::Info);
    // Removing the manager is what sets off the export; both clones should end up in one file.
    Destroy(Find("Dev"));
    Step();
    std::vector<Path> written;
    for (const auto& entry : std::filesystem::directory_iterator(PrototypeGameplayManager::SaveFolder()))
        written.push_back(entry.path());
    // A file left in the folder earlier would be counted too, so it has to start empty.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0].filename().string().starts_with(Scenes::Active()->Name() + "-"));
    EXPECT_EQ(AssistantSet::FromJson(Files::Read(written[0])).Recordings.size(), 2u);
    EXPECT_THAT(log.Take(LogLevel::Info),
                Contains(HasSubstr("Saving: Wrote the current machines to [" + written[0].string() + "]")));
}

/// The hub with a developer's keyboard and mouse.
class DebugControlsTest : public RunningHubTest {
protected:
    // Closed{} holds the hub back until Open(), so that the devices are already there when it
    // starts.
    DebugControlsTest() : RunningHubTest(Closed{}) {
        keyboard = &InputSystem::Get().AddDevice(Layouts::Keyboard, {});
        mouse = &InputSystem::Get().AddDevice(Layouts::Mouse, {});
        Open();
        // A test scene, which a reload leaves standing.
        LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                       {"name": "Dev", "components": {"DebugControls": {}}})",
                    "InitTestScene");
        Step();
    }

    /// Holds the key down for one step, then lets it go.
    void Press(Key key, bool rightButtonHeld = false) {
        KeyboardState keys;
        keys.Set(key, true);
        MouseState buttons;
        buttons.Buttons.Set(MouseButton::Right, rightButtonHeld);
        keyboard->Queue(keys);
        mouse->Queue(buttons);
        Step();
        // Empty states release all keys and buttons, so the same key pressed next time is a fresh
        // press.
        keyboard->Queue(KeyboardState{});
        mouse->Queue(MouseState{});
        Step();
    }

    /// Whether a save was made since the last call, and asked for here.
    bool SavedHere() {
        // The source file in the line tells a save asked for by the debug keys from one made
        // elsewhere.
        return std::ranges::any_of(log.Take(LogLevel::Info), [](const std::string& line) {
            return line.starts_with("(SaveManager) Saving the game.") &&
                   line.find("DebugControls.cpp") != std::string::npos;
        });
    }

    static std::string Room() { return PlatformManager::Instance()->CurrentPlatform->Name(); }
    static bool Riding() { return PlatformTransition::Instance()->ChangingPlatforms(); }

    InputDevice* keyboard = nullptr;
    InputDevice* mouse = nullptr;
};

TEST_F(DebugControlsTest, TheSaveKeySavesUnlessTheRightButtonIsHeld) {
    log.Take(LogLevel::Info);
    Press(Key::S, true);
    EXPECT_FALSE(SavedHere());
    Press(Key::S);
    EXPECT_TRUE(SavedHere());
}

TEST_F(DebugControlsTest, ARoomKeyRidesTheLiftAndAnotherWhileItSinksRedirectsIt) {
    Press(Key::Digit8, true);
    EXPECT_FALSE(Riding());
    Press(Key::Digit8);
    EXPECT_TRUE(Riding());
    // This key comes while the lift still rides for the first, and the last one pressed decides
    // the room.
    Press(Key::Digit7);
    StepUntil([] { return !Riding(); });
    EXPECT_EQ(Room(), "Platform_Act1_Garden");

    Press(Key::Digit8);
    // Waits for the phase in which the registry itself is changing, which Riding() alone wouldn't
    // show.
    StepUntil([] { return PlatformManager::Instance()->ChangingPlatforms(); });
    Press(Key::Digit6);
    StepUntil([] { return !Riding(); });
    EXPECT_EQ(Room(), "Platform_Act1_Study") << "a key during the registry's change";

    Press(Key::Digit9);
    EXPECT_TRUE(Riding());
    StepUntil([] { return !Riding(); });
    EXPECT_EQ(Room(), "Platform_Act3_FuelBeast");
}

TEST_F(DebugControlsTest, AStageLeverPutsTheFuelBeastInItsStage) {
    ChangeRoom("Platform_Act3_FuelBeast");
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                   {"name": "Stage1", "template": "Assets/Kit/Controls/Lever",
                    "components": {"FuelBeastDebugLever": {"Stage": 1}}})",
                "Levers");
    Step();
    const Ref<FuelBeast> beast = FindObjectsOfType<FuelBeast>().front();
    EXPECT_EQ(beast->GetStage(), -1);
    // Emitting the event stands in for pulling the lever; the stage goes straight from -1 to 1.
    Find<KVRLever>("Stage1")->OnEngage.Emit();
    EXPECT_EQ(beast->GetStage(), 1);
    EXPECT_TRUE(Find<FruitSpout>("Room/Spouts/Pop")->IsOn()) << "with all that the stage opens";
    EXPECT_FALSE(Find<FruitSpout>("Room/Spouts/Float")->IsOn());
}

TEST_F(DebugControlsTest, TheReloadKeySavesAndLoadsTheProfileAgain) {
    const Ref<PlatformManager> before = PlatformManager::Instance();
    log.Take(LogLevel::Info);
    Press(Key::R);
    EXPECT_TRUE(SavedHere());
    // The reload has to be seen starting first, or the next wait would be met at once by the old
    // manager and a flag still false.
    StepUntil([] { return SceneLoadingManager::ReloadingProfileInstance(); });
    StepUntil([] { return !SceneLoadingManager::ReloadingProfileInstance() && PlatformManager::Instance(); });
    EXPECT_NE(PlatformManager::Instance(), before);
    EXPECT_TRUE(Find("Dev"));
}

/// The room dial, beside the real hub.
class PuzzleSelectorTest : public RunningHubTest {
protected:
    PuzzleSelectorTest() {
        Scenes::LoadNow("Assets/Prototype/RoomDial");
        Step();
    }

    static PuzzleSelector& Selector() { return *Find<PuzzleSelector>("RoomDial"); }
    // One letter is one rung of turn about z, and letters count from 0: TurnTo(2) turns by two
    // rungs and picks the third room.
    static void TurnTo(int letter) {
        Selector().LetterSpinner->GetTransform().SetLocalRotation(
            Euler(0.0f, 0.0f, static_cast<float>(letter) * KVRLetterSpinner::RungAngleInterval));
    }
    static std::string Room() { return PlatformManager::Instance()->CurrentPlatform->Name(); }
    static std::string RoomAt(int index) { return PlatformManager::Instance()->PlatformList().at(index)->Name(); }
};

TEST_F(PuzzleSelectorTest, ALetterBringsItsRoomOnceTheHolderReachesTheSwapAndOnlyTheLastLetterCounts) {
    ASSERT_EQ(Room(), RoomAt(0));
    TurnTo(1);
    Step();
    EXPECT_EQ(Selector().NextRoomIndex(), 1);
    EXPECT_TRUE(Selector().PuzzleHolderDirector->IsPlaying());
    // Room 1 is only pending at this point, so the second letter can still replace it.
    TurnTo(2);
    Step();
    EXPECT_EQ(Room(), RoomAt(0)) << "not before the swap zone shows";
    // The name alone isn't enough, as the room may be current while its change is still running.
    StepUntil([] { return Room() == RoomAt(2) && !PlatformManager::Instance()->ChangingPlatforms(); });
    EXPECT_EQ(Selector().CurrentRoomIndex(), 2);
    EXPECT_FALSE(Selector().NextRoomIndex());
}

TEST_F(PuzzleSelectorTest, ALetterPastTheRoomsOrBackToTheRoomThatStandsChangesNothing) {
    TurnTo(20);
    Step();
    EXPECT_FALSE(Selector().NextRoomIndex()) << "there is no twenty-first room";
    TurnTo(1);
    Step();
    // Going back to the room that stands withdraws the pending choice instead of asking for a
    // change.
    TurnTo(0);
    Step();
    EXPECT_FALSE(Selector().NextRoomIndex()) << "turned back before the swap";
    // Three seconds give a choice left pending time to take effect and show up as a changed room.
    Wait(3.0f);
    EXPECT_EQ(Room(), RoomAt(0));
    EXPECT_FALSE(PlatformManager::Instance()->ChangingPlatforms());
}

}
}
