#include "game/story/Tutorial.h"
#include "core/assistants/Assistant.h"
#include "core/assistants/RecordingContext.h"
#include "core/hud/HelpBubble.h"
#include "core/player/RealPlayer.h"
#include "core/player/XRRigInputState.h"
#include "core/serialization/SaveManager.h"
#include "core/travel/TeleportTool.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/render/PropertyBlock.h"
#include "game/economy/TollBooth.h"
#include "game/economy/TollBoothDescriptor.h"
#include "game/economy/TollBoothManager.h"
#include "game/level_select/LevelToken.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/presentation/RunningHubTest.h"
#include "game/props/BalconyDoor.h"
#include "game/story/TutorialFlow.h"
#include "game/story/TutorialPuzzles.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "kappel/hands/KVRHand.h"
#include "utilities/numbers/AmbitMath.h"

namespace vessen::inline tests {
namespace {

MainSceneObjectReferences& Hub() {
    return *MainSceneObjectReferences::Instance();
}

Ref<BalconyDoor> Door(size_t index = 0) {
    return Hub().BalconyDoors.at(index);
}

KVRInteractableItem& Item(const Ref<BalconyDoor>& door) {
    return *door->GetComponent<KVRInteractableItem>();
}

Ref<KVRHand> RightHand() {
    return RealPlayer::Instance()->Rig->RightHand->GetComponent<KVRHand>();
}

void TeleportTo(const Vector3& place) {
    TeleportTool::Instance()->TeleportImmediately({.Position = place});
}

int Bubbles() {
    return static_cast<int>(FindObjectsOfType<HelpBubble>().size());
}

bool Logged(const std::vector<std::string>& lines, std::string_view line) {
    return std::ranges::find(lines, line) != lines.end();
}

/// The hub as a new game finds it: the opening has not been played.
class TutorialTest : public RunningHubTest {
protected:
    TutorialTest() : RunningHubTest(Closed{}) {
        WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": true, "SkipPreIntro": true})");
        Open();
        // The test takes hold from afar.
        for (const Ref<BalconyDoor>& door : Hub().BalconyDoors)
            Item(door).DropDistance = KVRInteractable::NeverDrop;
    }

    /// The skipped crossing leaves the player on the balcony, where the flow starts listening for teleports and grabs.
    void ArriveOnTheBalcony() {
        EXPECT_LT(Distance(RealPlayer::Instance()->Rig->GetTransform().Position(), Vector3(0, 0, 13.4f)), 0.5f);
        Step(2);
    }

    /// As the nursery leaves it once its gate is open: the gloves on, and the pedestal quiet.
    void MakeClones() {
        Find<TutorialPuzzle1>("Nursery/ClockPuzzle")->ClockCloningActive = false;
        RealPlayer::Instance()->SetCloningGlovesOn(true);
        for (const bool pressed : {true, false}) {
            headset->Body.Left.Primary = pressed;
            Step(5);
        }
        StepUntil([] { return !Assistant::AllAssistants().empty(); });
        AssistantRecording builtIn = Assistant::AllAssistants().front()->Data();
        auto authored =
            std::make_shared<XRRigInputRecording>(static_cast<const XRRigInputRecording&>(*builtIn.Recording));
        authored->IsAuthored = true;
        builtIn.Recording = authored;
        builtIn.Identity = 7;
        builtIn.Encoded = std::make_shared<AssistantRecording::Encoding>();
        RecordingContextManager::Instance()->CurrentContext()->CreateAssistants(AssistantSet{{builtIn}, 8}, false);
        StepUntil([] { return Assistant::AllAssistants().size() == 2; });
    }
};

TEST_F(TutorialTest, TheNightShutsTheDoorsAndForbidsSaving) {
    EXPECT_EQ(VessenLightingManager::TimeOfDay(), TimeOfDay::Night);
    EXPECT_TRUE(SaveManager::Instance()->NoSavingAllowed());
    EXPECT_FLOAT_EQ(ShaderGlobals().GetFloat(TutorialFlow::CloseWindowsProperty), 1.0f);
    for (const Ref<BalconyDoor>& door : Hub().BalconyDoors)
        EXPECT_FALSE(door->IsOpen());
    EXPECT_FALSE(Hub().BalconyTeleportBlocker->IsActiveSelf());
    EXPECT_TRUE(TutorialFlow::Instance()->InteriorTeleportBlocker->IsActiveSelf());
    EXPECT_FALSE(Hub().BalconyDoorTollbooth->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Hub().GardenToken->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Hub().LevelSelectTeleportShortcut->IsActiveSelf());
    EXPECT_EQ(ShaderGlobals().GetColor(TutorialFlow::FogColorProperty), Color(0, 0, 0.05f, 1));

    Scenes::Load("Assets/Game/MainMenu/MainMenu");
    StepUntil([] { return !FindObjectOfType<TutorialFlow>(Inactive::Include); });
    EXPECT_EQ(ShaderGlobals().Find(TutorialFlow::FogColorProperty), nullptr) << "the night stays in the hub";
}

TEST_F(TutorialTest, APlayerWhoTeleportsAndGrabsEarlyIsSparedTheLessons) {
    ArriveOnTheBalcony();
    Wait(1.0f);
    TeleportTo({-0.3f, 0, 10.75f});
    RightHand()->BeginInteraction(Item(Door(1)));
    Wait(5.0f);
    const std::vector<std::string> lines = log.Take(LogLevel::Info);
    EXPECT_TRUE(Logged(lines, "(TutorialFlow) Skipping teleport tutorial. Already teleported."));
    EXPECT_TRUE(Logged(lines, "(TutorialFlow) Skipping door grabbing tutorial. Already grabbed."));
    EXPECT_EQ(Bubbles(), 0);
    EXPECT_FALSE(TutorialFlow::Instance()->InteriorTeleportBlocker->IsActiveSelf()) << "the way in is free";
}

TEST_F(TutorialTest, TheLessonsWaitForTheirMovesAndTheDoorsShutBehindThePlayer) {
    ArriveOnTheBalcony();
    Wait(5.1f);
    EXPECT_TRUE(Logged(log.Take(LogLevel::Info), "(TutorialFlow) Running teleport tutorial."));
    EXPECT_EQ(Bubbles(), 1) << "the stick's bubble";
    Wait(3.0f);
    EXPECT_EQ(Bubbles(), 1) << "until the player teleports";

    TeleportTo({-0.3f, 0, 10.75f});
    Wait(1.0f);
    EXPECT_TRUE(Logged(log.Take(LogLevel::Info), "(TutorialFlow) Running door grabbing tutorial."));
    EXPECT_EQ(Bubbles(), 1) << "the door's bubble, in place of the stick's";
    EXPECT_TRUE(TutorialFlow::Instance()->GrabHelpBubble_Door->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(TutorialFlow::Instance()->InteriorTeleportBlocker->IsActiveSelf());

    RightHand()->BeginInteraction(Item(Door(0)));
    Wait(1.0f);
    EXPECT_EQ(Bubbles(), 0);
    EXPECT_FALSE(TutorialFlow::Instance()->InteriorTeleportBlocker->IsActiveSelf());
    RightHand()->EndInteraction();

    TeleportTo({-0.8f, 0, 8.0f});
    Step(2);
    EXPECT_TRUE(Logged(log.Take(LogLevel::Info), "(TutorialFlow) Finished tutorial flow."));
    EXPECT_TRUE(TutorialFlow::Instance()->IsFinished());
    for (const Ref<BalconyDoor>& door : Hub().BalconyDoors) {
        EXPECT_FALSE(door->IsOpen());
        EXPECT_TRUE(door->IsLocked());
    }
    EXPECT_TRUE(Hub().BalconyTeleportBlocker->IsActiveSelf());
    EXPECT_TRUE(SaveManager::Instance()->NoSavingAllowed()) << "until the windows open";
}

TEST_F(TutorialTest, TheWindowTimelineBringsTheDayAndEndsTheTutorialOnce) {
    TeleportTo({0, 0, 13.0f});  // a step on the deck, which spares the player the stick's lesson
    MakeClones();
    const int before = Bubbles();
    Find<FixedUpdatePlayableDirector>("Tutorial/OpenWindows")->Play();
    Wait(1.1f);
    EXPECT_EQ(VessenLightingManager::TimeOfDay(), TimeOfDay::Day);
    EXPECT_EQ(ShaderGlobals().Find(TutorialFlow::FogColorProperty), nullptr) << "the sky's own fog again";
    EXPECT_TRUE(Hub().GardenToken->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(Hub().FrogBeastToken->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(Hub().BalconyDoorTollbooth->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Find("Tutorial/BigWindowWire")->IsActiveSelf());
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    EXPECT_FALSE(IsTutorialComplete());

    Wait(4.0f);
    EXPECT_TRUE(IsTutorialComplete());
    EXPECT_FALSE(SaveManager::Instance()->NoSavingAllowed());
    EXPECT_TRUE(Hub().LevelSelectTeleportShortcut->IsActiveSelf());
    EXPECT_FLOAT_EQ(ShaderGlobals().GetFloat(TutorialFlow::CloseWindowsProperty), 0.0f);
    EXPECT_EQ(Bubbles(), before + 1) << "a delete hint on the player's clone, none on the built-in one";

    VessenLightingManager::SetTimeOfDay(TimeOfDay::Night);
    const Ref<FixedUpdatePlayableDirector> timeline = Find<FixedUpdatePlayableDirector>("Tutorial/OpenWindows");
    timeline->Stop();
    timeline->Play();
    Wait(5.1f);
    EXPECT_EQ(VessenLightingManager::TimeOfDay(), TimeOfDay::Night) << "a second playback changes nothing";
    EXPECT_EQ(Bubbles(), before + 1);
}

/// A profile whose tutorial is over, played from the beginning.
class TutorialDoneTest : public RunningHubTest {
protected:
    TutorialDoneTest() : RunningHubTest(Closed{}) {
        Open();
        RunToEnd(SaveManager::Instance()->RequestAndWaitForWrittenSave());
        WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": true})");
        Restart();
        Open();
    }
};

TEST_F(TutorialDoneTest, TheTutorialEndsAtOnceAndTheWindowTimelineClearsItsBlockers) {
    EXPECT_TRUE(TutorialFlow::Instance()->IsFinished());
    EXPECT_EQ(VessenLightingManager::TimeOfDay(), TimeOfDay::Day);
    EXPECT_FALSE(SaveManager::Instance()->NoSavingAllowed());
    EXPECT_FALSE(Find("Tutorial/BigWindowWire")->IsActiveSelf());
    EXPECT_FALSE(TutorialFlow::Instance()->InteriorTeleportBlocker->IsActiveSelf());
    EXPECT_TRUE(Hub().LevelSelectTeleportShortcut->IsActiveSelf());
    EXPECT_TRUE(Door(0)->IsOpen());
}

/// The doors in a hub whose opening is over.
class BalconyDoorTest : public RunningHubTest {
protected:
    BalconyDoorTest() {
        for (const Ref<BalconyDoor>& door : Hub().BalconyDoors)
            opened.push_back(door->GetTransform().Rotation());
    }

    void CloseAll() {
        for (const Ref<BalconyDoor>& door : Hub().BalconyDoors)
            door->SetOpened(false);
        Wait(3.0f);
    }

    /// Turns a shut door on its hinge until its handle lies this far along the floor from its closed place.
    void SwingOut(size_t index, float metres) {
        const Ref<BalconyDoor> door = Door(index);
        Transform& leaf = door->GetTransform();
        const Quaternion closed = leaf.Rotation();
        for (float t = 0.0f; t <= 1.0f; t += 0.001f) {
            leaf.SetRotation(Slerp(closed, opened[index], t));
            if (AmbitMath::DistanceAlongFloor(door->AnchorPosition(), door->Loc_ClosedAnchor->Position()) >= metres)
                return;
        }
    }

    std::vector<Quaternion> opened;
};

TEST_F(BalconyDoorTest, AShutDoorOpensWhenPulledFarEnoughWhileHeld) {
    struct Case {
        float Metres;
        bool Held, Opens;
    };
    for (const Case& pull : {Case{0.25f, true, false}, Case{0.31f, false, false}, Case{0.31f, true, true}}) {
        CloseAll();
        ASSERT_FALSE(Door(0)->IsOpen());
        Item(Door(0)).DropDistance = KVRInteractable::NeverDrop;
        if (pull.Held)
            RightHand()->BeginInteraction(Item(Door(0)));
        SwingOut(0, pull.Metres);
        Step();
        EXPECT_EQ(Door(0)->IsOpen(), pull.Opens) << pull.Metres << (pull.Held ? " held" : " not held");
        EXPECT_EQ(Item(Door(0)).IsGrabbed(), pull.Held && !pull.Opens) << "an opened door drops out of the hand";
        EXPECT_EQ(Item(Door(0)).CanBeGrabbed, !pull.Opens);
        RightHand()->EndInteraction();
    }
    Wait(2.0f);
    EXPECT_LT(Distance(Door(0)->AnchorPosition(), Door(0)->Loc_OpenedAnchor->Position()), 0.05f)
        << "the spring swings it open";
}

TEST_F(BalconyDoorTest, BuyingTheTollOpensEveryDoorAndTheBlockerGoes) {
    CloseAll();
    const Ref<GameObject> blocker = Hub().BalconyTeleportBlocker;
    blocker->SetActive(true);
    Wait(1.0f);
    EXPECT_TRUE(blocker->IsActiveSelf()) << "while the doors are shut";

    TollBoothManager::Instance().SetTollActive(*Door(0)->OpenDoorToll, true);
    Step(2);
    for (const Ref<BalconyDoor>& door : Hub().BalconyDoors) {
        EXPECT_TRUE(door->IsOpen());
        EXPECT_TRUE(door->IsLocked());
    }
    EXPECT_FALSE(blocker->IsActiveSelf());
}

TEST_F(BalconyDoorTest, AShutAndLockedDoorStaysSoAfterAReload) {
    CloseAll();
    for (const Ref<BalconyDoor>& door : Hub().BalconyDoors)
        door->SetLocked(true);
    SaveAndRestart();
    Wait(2.0f);
    for (const Ref<BalconyDoor>& door : Hub().BalconyDoors) {
        EXPECT_FALSE(door->IsOpen());
        EXPECT_TRUE(door->IsLocked());
    }
    EXPECT_TRUE(Hub().BalconyTeleportBlocker->IsActiveSelf());
    EXPECT_LT(Distance(Door(1)->AnchorPosition(), Door(1)->Loc_ClosedAnchor->Position()), 0.05f);
}

}
}
