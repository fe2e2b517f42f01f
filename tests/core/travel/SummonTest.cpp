/*
 * Aims the right hand at floating targets and checks which one the summon gesture picks and when
 * it sets it flying. AimedAt takes a step and reads the current target; a pull of the trigger then
 * summons that target unless a recording runs. The grip set in SetUp must stay held, since letting
 * go drops the target.
 */
#include "TravelTest.h"
#include "core/assistants/CloningTool.h"
#include "core/travel/SummonGesture.h"
#include "core/travel/SummonTarget.h"
#include "engine/render/MeshRenderer.h"

namespace vessen::inline tests {
namespace {

class SummonTest : public TravelTest {
protected:
    static SummonGesture& Gesture() { return *Rig().RightHand->GetComponentInChildren<SummonGesture>(); }

    /// A floating target, placed from the right hand.
    static void AddTarget(std::string name, const Vector3& offset) {
        const Placement place{.Position = RightHand().GetTransform().Position() + offset};
        Instantiate(Assets::Load<GameObject>("Assets/Test/Target"), place)->SetName(std::move(name));
    }

    void SetUp() override {
        WriteAsset("Assets/Test/Target.template", R"({
            "components": {"Rigidbody": {"UseGravity": false}, "MeshRenderer": {}},
            "children": [{"template": "Assets/Kit/Summonable"}]})");
        Begin();
        Right().Grip = 1.0f;
    }

    std::string AimedAt() {
        // The name is read after a step so that the gesture has seen the latest targets and grip;
        // an empty string means no target.
        Step();
        return Gesture().CurrentTarget() ? Gesture().CurrentTarget()->Body()->Name() : "";
    }
};

TEST_F(SummonTest, PicksTheTargetNearestTheAimInTheFirstSegmentThatHasOne) {
    // These two lie just outside the ends of the reach; 2.99 below lies just inside.
    AddTarget("TooNear", {0, 0, 0.19f});
    AddTarget("TooFar", {0, 0, 3.01f});
    EXPECT_EQ(AimedAt(), "");
    AddTarget("OnTheLine", {0, 0, 2.99f});
    EXPECT_EQ(AimedAt(), "OnTheLine");
    AddTarget("Close", {0.05f, 0, 0.6f});
    AddTarget("Wide", {0.12f, 0, 0.4f});
    // Wide is nearer the hand but 0.12 off the aim against 0.05, and OnTheLine is exactly on it
    // but in a later segment.
    EXPECT_EQ(AimedAt(), "Close");
    EXPECT_TRUE(Find<MeshRenderer>("Close")->RedrawMaterial);
    EXPECT_FALSE(Find<MeshRenderer>("OnTheLine")->RedrawMaterial);

    Right().Grip = 0.0f;
    EXPECT_EQ(AimedAt(), "");
    EXPECT_FALSE(Find<MeshRenderer>("Close")->RedrawMaterial);
}

TEST_F(SummonTest, IsRefusedWhileRecording) {
    AddTarget("Target", {0, 0, 2});
    int refusals = 0, summons = 0;
    Gesture().SummonWhileCloning.Subscribe(Gesture(), [&] { ++refusals; });
    Find<SummonTarget>("Target/Summonable")->OnSummon.Subscribe(Gesture(), [&] { ++summons; });
    const auto pull = [&] {
        for (const float trigger : {1.0f, 0.0f}) {
            Right().Trigger = trigger;
            Step(3);
        }
    };

    Rig().GetComponent<CloningTool>()->StartRecording();
    pull();
    EXPECT_EQ(std::pair(refusals, summons), std::pair(1, 0));
    EXPECT_EQ(Find<Rigidbody>("Target")->Velocity(), Vector3());

    Rig().GetComponent<CloningTool>()->CancelRecording();
    pull();
    EXPECT_EQ(std::pair(refusals, summons), std::pair(1, 1));
    // Flying 2 m back in one second takes -2 along z, and 9.81 / 2 = 4.905 upwards to end at the
    // same height.
    EXPECT_VECTOR_NEAR(Find<Rigidbody>("Target")->Velocity(), Vector3(0, 4.905f, -2), 0.01f);
}

}
}
