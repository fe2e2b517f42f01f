/*
 * Plays the vine with simulated hands: a test sets a hand's pose and grip, steps the game and
 * reads the seed's segments. Each segment has a node, the edge leading to it and a rest distance,
 * in order from the root outwards. PullOut begins most of the tests and leaves the right hand
 * closed, so a test that needs it open sets the grip itself.
 */
#include "prototype/vine/StretchSeed.h"

#include "game/economy/Resource.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

/// A seed whose root lies within the right hand's reach.
class StretchSeedTest : public RigTest {
protected:
    StretchSeedTest() {
        LoadObjects(
            R"({"name": "Seed", "template": "Assets/Prototype/Vine/StretchSeed", "position": [0.3, 0.4, 0.4]})");
        seed = Find<StretchSeed>("Seed");
    }

    // Moves in equal parts from where the hand is now, and ends exactly on the target because the
    // last fraction is steps / steps. PullOut's 0.5 m over 30 steps is about 1.7 cm a step.
    void MoveRightHand(const Vector3& to, int steps) {
        const Vector3 from = Body().Right.Pose.Position;
        for (int step = 1; step <= steps; ++step) {
            Body().Right.Pose.Position = Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps));
            Step();
        }
    }

    /// Takes hold of the root and draws the new node out so far along +Z.
    void PullOut(float distance) {
        Body().Right.Pose.Position = seed->RootNode->GetTransform().Position();
        // Lets the hand arrive at the root before the grip closes, so that the root is within
        // reach when it does.
        Step(2);
        Body().Right.Grip = 1.0f;
        Step(3);
        MoveRightHand(Body().Right.Pose.Position + Axis::Forward * distance, 30);
    }

    Ref<StretchSeed> seed;
};

TEST_F(StretchSeedTest, TakingTheRootDrawsOutOneNodeIntoTheHand) {
    PullOut(0.5f);
    Step(2);
    ASSERT_EQ(seed->Segments().size(), 1u);
    const StretchSeed::Segment& segment = seed->Segments().front();
    // The hand took the root but ends up with the new node, and the root is free again.
    EXPECT_EQ(Right().CurrentlyInteracting, segment.Node->Interactable);
    EXPECT_FALSE(seed->RootNode->IsHeld());
    EXPECT_FLOAT_EQ(segment.Distance, 1.0f);
    EXPECT_NEAR(seed->StretchedLength(), 0.5f, 0.05f);
    EXPECT_NEAR(segment.Edge->SpanEnd->Position().z, segment.Node->GetTransform().Position().z, 0.01f)
        << "the edge reaches the node once the hand rests";
}

TEST_F(StretchSeedTest, ALetGoNodeGlidesHomeAndGoes) {
    PullOut(0.5f);
    Body().Right.Grip = 0.0f;
    Step(3);
    ASSERT_EQ(seed->Segments().size(), 1u);
    // Kept from before the node goes, to show below that it was destroyed and not just dropped
    // from the list.
    const Ref<StretchNode> node = seed->Segments().front().Node;
    const float halfway = Distance(node->GetTransform().Position(), seed->RootNode->GetTransform().Position());
    // Between the two bounds the node is on its way: it neither stayed out nor jumped home.
    EXPECT_LT(halfway, 0.5f);
    EXPECT_GT(halfway, 0.05f);
    Step(40);
    EXPECT_TRUE(seed->Segments().empty());
    EXPECT_FALSE(node);
}

TEST_F(StretchSeedTest, TakingAnEdgeMidwayKnotsItThereWithAMiddleRestDistance) {
    PullOut(0.6f);
    Body().Right.Grip = 0.0f;
    // A single step, so that the freed tip has hardly begun to glide home when the left hand goes
    // to it.
    Step();
    // The other hand holds the tip, and the right one takes the vine in the middle.
    const Ref<StretchNode> tip = seed->Segments().front().Node;
    Body().Left.Pose.Position = tip->GetTransform().Position();
    Body().Left.Grip = 1.0f;
    const Vector3 middle = Lerp(seed->RootNode->GetTransform().Position(), tip->GetTransform().Position(), 0.5f);
    Body().Right.Pose.Position = middle + Axis::Right * 0.01f;
    Step(3);
    Body().Right.Grip = 1.0f;
    Step(3);
    // The knot goes in before the tip, as segment 0. It gets about half the rest distance of 1,
    // while the tip keeps its own.
    ASSERT_EQ(seed->Segments().size(), 2u);
    EXPECT_NEAR(seed->Segments()[0].Distance, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(seed->Segments()[1].Distance, 1.0f);
    EXPECT_EQ(Right().CurrentlyInteracting, seed->Segments()[0].Node->Interactable);
}

TEST_F(StretchSeedTest, AVineStretchedFarEnoughLeavesAFruitInTheHand) {
    // Shorter than the 0.7 m pull, so the vine breaks while PullOut is still moving the hand.
    seed->EdgeBreakLength = 0.6f;
    PullOut(0.7f);
    EXPECT_TRUE(seed->Segments().empty());
    ASSERT_TRUE(Right().CurrentlyInteracting);
    EXPECT_TRUE(Right().CurrentlyInteracting->GetComponent<Resource>());
}

TEST(StretchEdgeTest, AnEdgeOfNoRestLengthHasNoStretch) {
    // With no rest length the ratio is 0 whatever the length, instead of a division by zero;
    // otherwise it is length over rest, 0.3 / 0.6 = 0.5.
    EXPECT_EQ(StretchEdge::StretchRatio(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(StretchEdge::StretchRatio(0.3f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(StretchEdge::StretchRatio(0.3f, 0.6f), 0.5f);
}

}
}
