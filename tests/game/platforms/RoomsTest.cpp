#include "core/assistants/AssistantSetAsset.h"
#include "core/assistants/CloningTool.h"
#include "core/harness/Paths.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/SaveManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/bonding/Knife.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformCost.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformNameTable.h"
#include "game/platforms/PlatformTransition.h"
#include "game/platforms/PuzzleArea.h"
#include "game/platforms/SolutionFiles.h"
#include "support/DiskFaults.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

const std::string Garden = "Platform_Act1_Garden", Study = "Platform_Act1_Study";

/// The game's own hub and rooms.
class RoomsTest : public HarnessTest {
protected:
    /// Where the opening is over, unless the test has written the core settings itself.
    void Start(const std::string& openRoom = {}) {
        if (!std::filesystem::exists(Paths::Absolute().Settings / "VessenCoreSettings.json"))
            WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": false})");
        StartHarness();
        Scenes::LoadNow(SceneLoadingManager::MainScenePath);
        if (!openRoom.empty())
            Scenes::LoadNow("Assets/Game/Platforms/" + openRoom);
        Settle();
    }
    void Settle() {
        Step();
        StepUntil([] { return !Rooms().ChangingPlatforms() && !Lift().ChangingPlatforms(); });
        Step();
    }
    void Save() {
        SaveManager::Instance()->RequestSave();
        Step();
    }
    void RecordClone() {
        const auto tool = RealPlayer::Instance()->GetComponent<CloningTool>();
        tool->StartRecording();
        Step(5);
        tool->CompleteRecording();
        Step();
    }

    static PlatformManager& Rooms() { return *PlatformManager::Instance(); }
    static PlatformTransition& Lift() { return *PlatformTransition::Instance(); }
    static Platform& Room() { return *Rooms().CurrentPlatform; }
    static void Change(const std::string& room, PlatformManager::OnSceneLoad onLoad = {}) {
        Rooms().RunCoroutine(Rooms().ChangePlatformImmediate(room, onLoad, true));
    }
};

TEST_F(RoomsTest, EveryRoomIsNamedLitAndRestsWhereItsClonesExpectIt) {
    Start();
    const auto names = Assets::Load<PlatformNameTable>("Assets/Game/Platforms/Names");
    // The main menu counts the rooms there are to unlock by these names.
    EXPECT_EQ(names->Entries.size(), Rooms().PlatformList().size());
    for (const Ref<Platform>& room : Rooms().PlatformList()) {
        SCOPED_TRACE(room->Name());
        Lift().ChangePlatform(room->Name());
        Settle();
        ASSERT_EQ(Rooms().CurrentPlatform, room);
        EXPECT_TRUE(names->FindByReferenceName(room->Name()));
        EXPECT_TRUE(room->Content()->GetComponentInChildren<PuzzleArea>());
        EXPECT_EQ(room->Content()->MovingTransform->LocalToWorld(), Matrix4(1.0f));
        for (const Ref<MeshRenderer>& renderer : room->Content()->GetComponentsInChildren<MeshRenderer>())
            EXPECT_TRUE(!renderer->GetGameObject().IsStatic() || renderer->LightmapIndex >= 0) << renderer->ToString();
    }
}

TEST_F(RoomsTest, AChangeSavesTheOldRoomFirstAndRefusesAnother) {
    Start();
    RecordClone();
    std::vector<std::string> events;
    Rooms().OnPlatformWillBecomeInactive.Subscribe(Rooms(), [&](Ref<Platform> room) {
        events.push_back(fmt::format("leaving {} with {}, {} on file", room->Name(), room->Assistants().size(),
                                     SolutionFiles::ReadLatest(Garden).Clones.value().Recordings.size()));
    });
    Rooms().OnPlatformActivated.Subscribe(Rooms(),
                                          [&](Ref<Platform> room) { events.push_back("active " + room->Name()); });
    Change(Study, [&](Ref<Scene>) { events.push_back("loaded " + Room().Name()); });
    Change(Study);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("in the middle of an existing platform swap")));
    Settle();
    Change(Study, [&](Ref<Scene> scene) { events.push_back("already " + scene->Name()); });
    EXPECT_THAT(events, ElementsAre("leaving " + Garden + " with 1, 1 on file", "loaded " + Study, "active " + Study,
                                    "already " + Study));
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveState.GetGlobal<std::string>("CurrentPlatform"), Garden);
}

TEST_F(RoomsTest, TheSavedRoomComesBeforeAnOpenOneAndALostOneGivesWayToTheFirst) {
    WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": false})");
    Start(Study);
    EXPECT_EQ(Room().Name(), Study);
    Room().Background.GeneratedRate = ResourceRate{0.5f, ResourceFlavor::CutPlantFruit};
    Room().IsVisited = true;
    Save();

    Restart();
    Start(Garden);
    EXPECT_EQ(Room().Name(), Study);
    EXPECT_FALSE(Scenes::Find(Garden));
    EXPECT_TRUE(Room().IsVisited);
    EXPECT_EQ(Room().Background.GeneratedRate, (ResourceRate{0.5f, ResourceFlavor::CutPlantFruit}));
    Room().ContentScene.SetScenePath("Assets/Gone");
    Save();

    Restart();
    Start();
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("[Gone] does not exist")));
    EXPECT_EQ(Room().Name(), Garden);
}

TEST_F(RoomsTest, BuiltInClonesStandInUntilTheRoomHasAFile) {
    Start();
    RecordClone();
    const auto builtIn = Assets::Create<MultiPlatformAssistantSetAsset>();
    builtIn->AssetFor72FPS = Assets::Create<AssistantSetAsset>();
    builtIn->AssetFor72FPS->SetData(Room().Content()->Context->CollectAssistants());
    Rooms().GetFromName(Study)->PreExistingAssistants = builtIn;
    Change(Study);
    Settle();
    EXPECT_EQ(Room().Assistants().size(), 1u);

    Room().Content()->Context->DestroyAssistants();
    for (const std::string& room : {Garden, Study}) {
        Change(room);
        Settle();
    }
    EXPECT_THAT(Room().Assistants(), IsEmpty());
}

TEST_F(RoomsTest, QuittingWritesTheClonesThatNoSaveHas) {
    Start();
    RecordClone();
    Restart();
    Start();
    EXPECT_EQ(Room().Assistants().size(), 1u);
}

TEST_F(RoomsTest, AFullOrReadOnlyDiskIsReportedAndTheRoomsChangeOverWholeFiles) {
    Start();
    RecordClone();
    Save();
    const auto before = FilesUnder(config.DataFolder);
    const std::pair<std::string, std::function<DiskFault()>> faults[] = {
        {Study, [] { return DiskFault::ReadOnly(); }},
        {Garden, [] { return DiskFault::FullAfter(0); }},
    };
    for (const auto& [room, makeFault] : faults) {
        SCOPED_TRACE(room);
        RecordClone();
        const DiskFault fault = makeFault();
        Lift().ChangePlatform(room);
        Settle();
        EXPECT_EQ(Room().Name(), room);
        EXPECT_THAT(log.TakeErrors(), AllOf(Contains(HasSubstr("savestate.json")), Contains(HasSubstr(".assistants"))));
        EXPECT_EQ(FilesUnder(config.DataFolder), before);
    }

    Restart();
    Start();
    EXPECT_EQ(Room().Name(), Garden);
    EXPECT_EQ(Room().Assistants().size(), 1u);
}

TEST_F(RoomsTest, ASinkingRoomCanBeRedirectedButNotARisingOne) {
    Start();
    int started = 0, finished = 0;
    Lift().PlatformStartedTransitionOut.Subscribe(Lift(), [&] { ++started; });
    Lift().PlatformFinishedTransitionIn.Subscribe(Lift(), [&] { ++finished; });
    Lift().ChangePlatform(Garden);
    Step(100);
    Lift().ChangePlatform(Study);
    StepUntil([] { return !Lift().TakesRequests(); });
    Lift().ChangePlatform(Garden);
    Settle();
    EXPECT_EQ(Room().Name(), Study);
    EXPECT_EQ(std::pair(started, finished), std::pair(1, 1));
}

TEST_F(RoomsTest, WhenNoRoomComesTheOldOneRisesAgain) {
    WriteAsset("Assets/Game/Platforms/" + Study + ".scene", "{");
    Start();
    RecordClone();
    for (const std::string& target : {std::string("Nowhere"), Study}) {
        Lift().ChangePlatform(target);
        Settle();
        EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr(target)));
        EXPECT_EQ(Room().Name(), Garden);
        EXPECT_EQ(Room().Assistants().size(), 1u);
        EXPECT_EQ(Room().Content()->GetTransform().Position(), Vector3());
    }
}

TEST_F(RoomsTest, TheKnifeRidesAlongAndTheHubsWheelsAndClawsMove) {
    Start();
    Lift().ChangePlatform(Study);
    StepUntil([] { return Room().Name() == Study; });
    const Ref<Transform> room = Room().Content()->GetTransform();
    const Ref<Rigidbody> knife = room->GetComponentInChildren<Knife>()->GetComponent<Rigidbody>();
    const Vector3 onRack = knife->GetTransform().Position() - room->Position();
    const auto tip = [](std::string_view part) { return Find<Transform>(part)->Right(); };

    StepUntil([room] { return room->Position().y > -1.0f; });
    const float turned = room->Position().y / 0.68f;
    Step();
    EXPECT_TRUE(knife->IsKinematic());
    EXPECT_NEAR(tip("Scenery/Well/LeftWheel").y, std::sin(turned), 0.03f);
    EXPECT_NEAR(tip("Scenery/Well/RightWheel").y, -std::sin(turned), 0.03f);
    EXPECT_VECTOR_NEAR(tip("Scenery/Well/Left/Lock"), Axis::Down, 1e-3f);

    Settle();
    Step(72);
    EXPECT_FALSE(knife->IsKinematic());
    EXPECT_VECTOR_NEAR(knife->GetTransform().Position(), onRack, 0.02f);
    EXPECT_VECTOR_NEAR(tip("Scenery/Well/Right/Lock"), Axis::Right, 1e-3f);
}

TEST_F(RoomsTest, AJointThatHeldOnToTheWorldSinksWithItsRoom) {
    Start();
    WriteAsset("Assets/Test/Flap.template", R"({"position": [0, 2, -1], "components": {
        "Rigidbody": {}, "SphereCollider": {"Radius": 0.1}, "HingeJoint": {}, "ParentJointsToPlatform": {}}})");
    const Ref<Transform> room = Room().Content()->GetTransform();
    const Ref<GameObject> flap = Instantiate(Assets::Load<GameObject>("Assets/Test/Flap"), {.Parent = room});
    Lift().ChangePlatform(Study);
    Step(200);
    EXPECT_VECTOR_NEAR(flap->GetTransform().Position(), room->Position() + Vector3(0, 2, -1), 0.02f);
}

using PlatformCostTest = ProfileTest;

TEST_F(PlatformCostTest, APaidPriceStaysPaidAndSaysSo) {
    LoadObjects(R"({"name": "Room", "components": {"PlatformCost": {}}})");
    Step();
    Find<PlatformCost>("Room")->SetSatisfied(true);
    Save();
    Restart();
    bool heard = false;
    Find<PlatformCost>("Room")->OnSatisfiedChanged.Subscribe(Find("Room"), [&](bool paid) { heard = paid; });
    Step();
    EXPECT_TRUE(heard && Find<PlatformCost>("Room")->Satisfied());
}

}
}
