/*
 * Records the right hand of a simulated headset with the cloning tool and checks the clones made
 * from it: how sets are saved and rebuilt, which clone a deletion picks, how arms bend and how a
 * crowd is posed and drawn. The fixture pushes one recording context, rooted at the Room object,
 * and its tests add clones to it directly or through the tool. Clones appear during a step, not at
 * the call that asks for them, so steps stand between a request and the checks on it.
 */
#include "core/assistants/AssistantManagement.h"
#include "core/assistants/AssistantSetAsset.h"
#include "core/assistants/AssistantTool.h"
#include "core/assistants/AssistantVisuals.h"
#include "core/assistants/CloningTool.h"
#include "core/player/RealPlayer.h"
#include "core/player/XRRigInputState.h"
#include "core/player/desktop/DesktopRigInputState.h"
#include "core/serialization/JsonUtils.h"
#include "engine/render/Graphics.h"
#include "engine/xr/SimulatedHeadset.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

using ::testing::EndsWith;

class CloneTest : public ProfileTest {
protected:
    explicit CloneTest(DisplayMode display = DisplayMode::None) : ProfileTest(display) {
        LoadObjects(R"({"name": "Managers", "components": {"LoopingManager": {}, "RecordingContextManager": {},
                           "AssistantAnimationManager": {}, "KVRAttachPointMapper": {}}},
                       {"template": "Assets/Core/Player/Player"})");
        LoadObjects(R"({"name": "Room", "components": {"PlatformTime": {}}})", "Room");
        room->AssistantRoot = Find<Transform>("Room");
        RecordingContextManager::Instance()->Push(room);
        tool = Find<CloningTool>("Player");
        Step(3);
    }

    /// Of the right hand moving sideways.
    std::shared_ptr<IRigInputRecording> Recording(const Vector3& place = {}) {
        // The hand moves 100 times by 0.002, so by 0.2 in all, and is not moved back: a second
        // recording starts where the first one ended. No two neighbouring frames are alike, which
        // tests that count or compare poses rely on.
        tool->StartRecording();
        for (int frame = 0; frame < 100; ++frame) {
            headset->Body.Right.Pose.Position.x += 0.002f;
            Step();
        }
        const auto recording = tool->StopRecording();
        recording->StartingTransform.Position = place;
        return recording;
    }

    Ref<Assistant> Add(const std::shared_ptr<IRigInputRecording>& recording) {
        room->AddAssistantFromRecording(recording, {}, {}, {}, 0, false);
        // The context may create the clone only during a step; without this one, the back of the
        // list could be an older clone.
        Step();
        return Assistant::AllAssistants().back();
    }

    std::vector<int> Identities() const {
        std::vector<int> identities;
        for (const Ref<Assistant>& clone : room->EnumerateAssistants())
            identities.push_back(clone->Identity());
        return identities;
    }

    std::shared_ptr<RecordingContext> room = std::make_shared<RecordingContext>(RecordingContext::Priority::Platform);
    Ref<CloningTool> tool;
};

TEST_F(CloneTest, ASetSurvivesItsJsonAndItsAsset) {
    const RigPose pose = RigPose::Of(*RealPlayer::Instance()->Rig);
    AssistantSet set{{{Recording(), pose, {}, 3, 4}, {std::make_shared<DesktopRigInputRecording>(), {}, pose, 5, 0}},
                     12};
    const std::string json = set.ToJson();
    EXPECT_EQ(json, JsonUtils::ToJson(set));
    EXPECT_TRUE(json.starts_with(
        R"({"Recordings":[{"Recording":{"$type":"Core.PlayerControl.XRRigInputRecording, Vessen.Core",)"));
    EXPECT_THAT(json, HasSubstr(R"("$type":"Core.PlayerControl.DesktopRigInputRecording, Vessen.Core")"));

    AssistantSetAsset& asset = *Assets::Create<AssistantSetAsset>();
    asset.SetData(set);
    EXPECT_EQ(asset.ToAssistantSet().ToJson(), json);
    EXPECT_THROW(AssistantSet::FromJson(json.substr(0, json.size() / 2)), ContentError);

    // This entry was already encoded above with another recording. Text kept from that time would
    // now differ from the fresh encoding it is compared with.
    set.Recordings[0].Recording = Recording();
    EXPECT_EQ(set.ToJson(), JsonUtils::ToJson(set)) << "another recording must be encoded anew";
}

TEST_F(CloneTest, BuiltInSetsAreChosenByRate) {
    MultiPlatformAssistantSetAsset& sets = *Assets::Create<MultiPlatformAssistantSetAsset>();
    EXPECT_FALSE(sets.AssetForCurrentDevice());
    sets.AssetFor90FPS = Assets::Create<AssistantSetAsset>();
    // The simulated device runs at 72 fps, so with only the 90 fps asset set it gets that one and
    // a warning. Once both are set, 89.6 counts as 90, while 60 gets the 72 fps asset and an
    // error.
    EXPECT_EQ(sets.AssetForCurrentDevice(), sets.AssetFor90FPS);
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(EndsWith("fps=[72]. Falling back to 90 fps recording.")));
    sets.AssetFor72FPS = Assets::Create<AssistantSetAsset>();
    EXPECT_EQ(sets.AssetForRate(89.6f), sets.AssetFor90FPS);
    EXPECT_EQ(sets.AssetForRate(60.0f), sets.AssetFor72FPS);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("unsupported frame rate: fps=[60]")));
}

TEST_F(CloneTest, AContextRebuildsItsClonesInPhaseAndCountsOn) {
    room->CreateAssistants({{{Recording(), {}, {}, 2, 0}}, 7}, false);
    EXPECT_THAT(Identities(), IsEmpty());
    const Ref<Assistant> clone = Add(Recording());
    EXPECT_THAT(Identities(), ElementsAre(2, 7));
    StepUntil([&] { return clone->Playback()->CurrentFrame() == 40; });
    const Vector3 hand = clone->Rig().RightHand->GetTransform().Position();

    const std::string saved = room->CollectAssistants().ToJson();
    room->DestroyAssistants();
    // These 143 frames and the one after the rebuilding make 144, one measure at 72 fps and the
    // loop length of a 100-frame recording. The rebuilt clone must therefore hold its hand exactly
    // where it was at frame 40; one step more or less would compare another point of the loop.
    Step(143);
    EXPECT_THAT(Assistant::AllAssistants(), IsEmpty());
    room->CreateAssistants(AssistantSet::FromJson(saved), false);
    Step();
    EXPECT_EQ(Find<Transform>("Room/AssistantPlayerRig(7)/Tracking/RightHand")->Position(), hand);
    EXPECT_EQ(Add(Recording())->Identity(), 8);

    room->CreateAssistants(AssistantSet::FromJson(R"({"Recordings":[{"Recording":null}]})"), false);
    Step();
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("has no recording")));
}

TEST_F(CloneTest, ARecordingBelongsToTheRoomItBeganIn) {
    std::vector<bool> stops;
    tool->OnStopRecording.Subscribe(tool, [&](bool completed) { stops.push_back(completed); });
    tool->StartRecording();
    // Another context lies on top when the recording is completed, yet the clone must go to the
    // room, since the context at the start of the recording decides.
    const auto layer = RecordingContextManager::Instance()->Push(
        std::make_shared<RecordingContext>(RecordingContext::Priority::AssistantRecord));
    Step(10);
    tool->CompleteRecording();
    Step();
    EXPECT_THAT(Identities(), ElementsAre(0));
    RecordingContextManager::Instance()->ContextStack.RemoveOverrideLayer(layer);

    tool->StartRecording();
    // No step separates this request from the destruction of the root, so the clone is still
    // pending when its room disappears. The 300 frames that follow exceed two measures of 144,
    // time enough for a late clone to show. The interrupted recording reports false.
    room->AddAssistantFromRecording(room->CollectAssistants().Recordings[0].Recording, {}, {}, {}, 0, false);
    DestroyImmediate(Find("Room"));
    Step(300);
    EXPECT_THAT(stops, ElementsAre(true, false));
    EXPECT_THAT(Assistant::AllAssistants(), IsEmpty());
}

TEST_F(CloneTest, NoGlovesAndNoFramesMakeNoClone) {
    RealPlayer::Instance()->SetCloningGlovesOn(false);
    tool->ToggleRecording();
    EXPECT_FALSE(tool->IsRecording());
    RealPlayer::Instance()->SetCloningGlovesOn(true);
    tool->ToggleRecording();
    tool->ToggleRecording();
    Step();
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("0 frames of input")));
    EXPECT_THAT(Identities(), IsEmpty());
}

TEST_F(CloneTest, DeletionPicksTheNearestThatIsThePlayers) {
    const auto authored = Recording();
    authored->IsAuthored = true;
    const Ref<Assistant> builtIn = Add(authored), first = Add(Recording({0.1f, 0, 0}));
    Add(Recording({-0.1f, 0, 0}));
    const auto closest = [](float x) {
        return AssistantTool::GetClosestClone(Assistant::AllAssistants(), {x, 1.425f, 0}, 0.25f);
    };
    // The authored clone at 0 is nearest but is passed over until authoring mode is on. Those at
    // 0.1 and -0.1 are equally far, and the one added earlier is expected. From 0.36 the nearest
    // is 0.26 away, just outside the radius of 0.25.
    EXPECT_EQ(closest(0.0f), first);
    EXPECT_FALSE(closest(0.36f));
    VessenCoreSettings::Get().AuthoringModeEnabled = true;
    EXPECT_EQ(closest(0.0f), builtIn);
}

TEST_F(CloneTest, ArmsReachForTheHandWithTheElbowTowardsTheHint) {
    const ArmRigging& arm = Add(Recording())->GetComponent<AssistantVisuals>()->RightArmRig;
    const Vector3 shoulder = arm.SkeletonArmRoot->Position();
    for (const Vector3& way :
         {Vector3(0, 0, 2), Vector3(0, 0, 0.3f), Vector3(0.3f, 0.2f, -0.1f), Vector3(-0.1f, 0, 0.1f)}) {
        ArmRigging::SolveTwoBoneIk(*arm.SkeletonArmRoot, *arm.SkeletonArmMid, *arm.SkeletonArmTip,
                                   shoulder + Axis::Down, shoulder + way);
        // The first target is 2 away and the arm reaches 0.58, so the tip must stop there, on the
        // line to the target. The other targets are within reach and must be met.
        EXPECT_VECTOR_NEAR(arm.SkeletonArmTip->Position(), shoulder + ClampLength(way, 0.58f), 1e-3f);
        EXPECT_LT(arm.SkeletonArmMid->Position().y, shoulder.y + way.y / 2 + 1e-3f);
    }
}

TEST_F(CloneTest, InACrowdFarClonesArePosedInEverySecondFrame) {
    const auto posedFrames = [this](Ref<Assistant> clone) {
        StepUntil([&] { return clone->Playback()->CurrentFrame() == 10; });
        const Transform& hand = *clone->GetComponent<AssistantVisuals>()->RightArmRig.SkinHand;
        int moves = 0;
        for (int frame = 0; frame < 20; ++frame) {
            const Vector3 before = hand.Position();
            Step();
            moves += hand.Position() != before;
        }
        return moves;
    };
    const auto recording = Recording({4, 0, 0});
    const Ref<Assistant> far = Add(Recording({6, 0, 0}));
    // Together with the far clone this makes 18, at which it is still posed in each of the 20
    // frames. The clone added below is the 19th: being nearer, at 4, it keeps all its frames,
    // while the one at 6 drops to 10.
    while (room->AssistantCount() < 18)
        Add(recording);
    EXPECT_EQ(posedFrames(far), 20);
    EXPECT_EQ(posedFrames(Add(recording)), 20);
    EXPECT_EQ(posedFrames(far), 10);
}

class DrawnCloneTest : public CloneTest {
protected:
    DrawnCloneTest() : CloneTest(DisplayMode::Offscreen) {}
};

TEST_F(DrawnCloneTest, ACrowdIsDrawnTogether) {
    const auto draws = [this] {
        Step(200);
        RenderStats stats;
        Graphics::Capture(Camera::Main()->GetView(2.0f), 128, 64, &stats);
        return stats.DrawCalls;
    };
    const auto recording = Recording({0, 0, 3});
    Add(recording);
    const int forOne = draws();
    for (int i = 1; i < 25; ++i) {
        // The starting transform belongs to the recording, so clones sharing one would all stand
        // in the same place. The cast relies on the tool having made an XRRigInputRecording. For i
        // = 7 the clone stands at (0, 0, 4), turned by 280 degrees.
        const auto other = std::make_shared<XRRigInputRecording>(static_cast<const XRRigInputRecording&>(*recording));
        other->StartingTransform = {Vector3(i % 5 - 2, 0, 3 + i / 5), Euler(0, 40.0f * static_cast<float>(i), 0)};
        other->IsAuthored = i % 2 == 0;
        Add(other);
    }
    // Clones further away are drawn with coarser copies of their meshes, each copy together for all clones: the
    // crowd stands at a few distances, and drawn one by one it would take 25 times the draws.
    EXPECT_LE(draws(), 2 * forOne);
}

}
}
