/*
 * Grabs a weightless rod or a bonded pair of pieces with simulated hands and checks who holds on,
 * who lets go and how the object moves. The tests either press buttons or call BeginInteraction
 * directly, which needs no button. Button changes take effect in a step, so Grip takes one itself,
 * and MoveRight takes one after each small move. At 72 steps a second, 36 steps at speed 1 carry
 * the hand 0.5 m.
 */
#include "kappel/grabbables/CollisionSound.h"
#include "kappel/grabbables/KVRItemGrabGroup.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

class HoldingTest : public RigTest {
protected:
    /// A weightless rod that lies in both resting hands.
    Ref<KVRInteractableItem> AddRod(std::string_view settings = "") {
        LoadObjects(fmt::format(
            R"({{"name": "Rod", "position": [0, 1.3, 0.35], "components": {{"Rigidbody": {{"UseGravity": false}},
            "BoxCollider": {{"Size": [0.6, 0.05, 0.05]}}, "KVRInteractableItem": {{{}}}}}}})",
            settings));
        // The hands find the rod within these steps, so HoveringHands is filled before a test
        // grips or counts.
        Step(2);
        return Find<KVRInteractableItem>("Rod");
    }

    void Grip(SimulatedController& hand, bool closed) {
        hand.Grip = closed ? 1.0f : 0.0f;
        Step();
    }

    void MoveRight(const Vector3& velocity, int steps) {
        for (int step = 0; step < steps; ++step, Step())
            Body().Right.Pose.Position += velocity * Time::FixedDeltaTime();
    }
};

TEST_F(HoldingTest, EitherButtonHoldsAndAKeptButtonNeverSteals) {
    const Ref<KVRInteractableItem> rod = AddRod(R"("TwoHanded": "None")");
    int uses = 0;
    rod->OnUseButtonDown.Subscribe(rod, [&] { ++uses; });
    Grip(Body().Right, true);
    // The trigger closes while the grip still holds, so opening the grip afterwards does not drop
    // the rod, and the press counts as one use.
    Body().Right.Trigger = 1.0f;
    Step();
    Grip(Body().Right, false);
    EXPECT_EQ(rod->AttachedHand(), &Right());
    EXPECT_EQ(uses, 1);

    // With TwoHanded at None the left hand takes the rod over. The right trigger stays down for
    // five more steps and must not take it back.
    Grip(Body().Left, true);
    Step(5);
    EXPECT_THAT(rod->AttachedHands, ElementsAre(&Left()));
    Grip(Body().Left, false);
    EXPECT_THAT(rod->AttachedHands, ElementsAre(&Right())) << "a closed hand catches what comes free";
    Body().Right.Trigger = 0.0f;
    Step();
    EXPECT_FALSE(rod->IsGrabbed());
}

TEST_F(HoldingTest, TheTwoHandedModeDecidesWhoLetsGo) {
    using enum KVRInteractable::TwoHandedMode;
    const Ref<PlayerRig> other = Replay(*Record(2));
    const Ref<KVRInteractableItem> rod = AddRod();
    // The counts are the hands attached once the left hand has joined the right, and once a hand
    // of the other player has grabbed too. WithinPlayer goes from 2 to 1, since the newcomer
    // replaces both.
    for (const auto& [mode, withOwnHand, withOthers] :
         {std::tuple(None, 1u, 1u), {WithinPlayer, 2u, 1u}, {BetweenPlayers, 2u, 3u}}) {
        rod->TwoHanded = mode;
        Right().BeginInteraction(*rod);
        Left().BeginInteraction(*rod);
        EXPECT_EQ(rod->AttachedHands.size(), withOwnHand);
        Left(*other).BeginInteraction(*rod);
        EXPECT_EQ(rod->AttachedHands.size(), withOthers);
        EXPECT_EQ(rod->AttachedHands.back(), &Left(*other));
        rod->DetachAllHands();
    }
}

TEST_F(HoldingTest, WhicheverIsDestroyedTheOtherIsFree) {
    const Ref<PlayerRig> other = Replay(*Record(2));
    const Ref<KVRInteractableItem> rod = AddRod();
    rod->GetRigidbody()->SetKinematic(true);
    Right(*other).BeginInteraction(*rod);
    // Holding makes the rod non-kinematic, and its former state has to return when the holder
    // disappears.
    EXPECT_FALSE(rod->GetRigidbody()->IsKinematic());
    EXPECT_EQ(rod->HoveringHands().size(), 4u);
    DestroyImmediate(other->GetGameObject());
    EXPECT_FALSE(rod->IsGrabbed());
    EXPECT_TRUE(rod->GetRigidbody()->IsKinematic());
    EXPECT_EQ(rod->HoveringHands().size(), 2u);

    Grip(Body().Right, true);
    int releases = 0;
    Right().OnEndInteraction.Subscribe(&Right(), [&](Ref<KVRInteractable>) { ++releases; });
    DestroyImmediate(rod->GetGameObject());
    Step();
    EXPECT_EQ(releases, 1);
}

TEST_F(HoldingTest, AShortHoldIsNotThrownWithTheSpeedOfAnEarlierOne) {
    const Ref<Rigidbody> rod = AddRod()->GetRigidbody();
    Grip(Body().Right, true);
    MoveRight(Axis::Up, 10);
    // Ten steps at 1 m/s bring the estimate to 0.8, yet the rod has to leave with the full 1 m/s,
    // so the two numbers are not meant to match.
    EXPECT_VECTOR_NEAR(Right().GetVelocityEstimation(), Axis::Up * 0.8f, 1e-3f);
    Grip(Body().Right, false);
    EXPECT_VECTOR_NEAR(rod->Velocity(), Axis::Up, 0.01f);

    // The rod starts from rest and the hand stays still, so an upward speed after this short hold
    // would be left over from the first one.
    rod->SetVelocity({});
    Grip(Body().Right, true);
    Grip(Body().Right, false);
    EXPECT_VECTOR_NEAR(rod->Velocity(), Vector3(), 0.01f);
}

TEST_F(HoldingTest, TheSpinEstimateTakesTheShorterWayRound) {
    // A negated quaternion is the same rotation, here one degree in a step or 72 degrees a second.
    // Taken as it stands, it would look like a turn of 359 degrees the other way.
    Body().Right.Pose.Rotation = -Euler(0.0f, 1.0f, 0.0f);
    Step();
    EXPECT_VECTOR_NEAR(Right().GetAngularVelocityEstimation(), Axis::Up * 72.0f * DegToRad, 0.02f);
}

TEST_F(HoldingTest, EveryKindOfPullComesToRestAtTheHand) {
    const Ref<KVRInteractableItem> rod = AddRod();
    using Item = KVRInteractableItem;
    using enum Item::GrabConstraintType;
    for (const auto movement : {Item::GrabMovementType::Velocity, Item::GrabMovementType::Force}) {
        for (const auto constraint : {OneToOne, PositionOnly, PositionAtPoint}) {
            SCOPED_TRACE(fmt::format("{} {}", EnumName(movement), EnumName(constraint)));
            rod->GrabMovement = movement;
            rod->GrabConstraint = constraint;
            Right().BeginInteraction(*rod);
            // The point of the rod under the hand, taken anew for each of the six pairings because
            // rod and hand carry on from where the last one left them.
            const Vector3 grip = rod->GetTransform().InverseTransformPoint(Right().GetTransform().Position());
            Body().Right.Pose.Rotation = Euler(0.0f, 0.0f, 20.0f) * Body().Right.Pose.Rotation;
            MoveRight(Axis::Forward, 15);
            Step(45);
            EXPECT_VECTOR_NEAR(rod->GetTransform().TransformPoint(grip), Body().Right.Pose.Position, 0.005f);
            // A rod that merely swings through the right place fails here.
            EXPECT_VECTOR_NEAR(rod->GetRigidbody()->GetPointVelocity(Body().Right.Pose.Position), Vector3(), 0.05f);
            Right().EndInteraction();
        }
    }
}

TEST_F(HoldingTest, AHandTooFarFromAStuckItemLetsGo) {
    const Ref<KVRInteractableItem> rod = AddRod(R"("DropDistance": 0.5)");
    Grip(Body().Right, true);
    // A held rod can move, so this layer pins it in place while the hand goes away.
    rod->KinematicState().AddOverrideLayer(true, 1);
    // 36 steps at 1 m/s are 0.5 m, which does not yet exceed DropDistance; four more make 0.56 m.
    MoveRight(Axis::Up, 36);
    EXPECT_TRUE(rod->IsGrabbed());
    MoveRight(Axis::Up, 4);
    EXPECT_FALSE(rod->IsGrabbed());
}

TEST_F(HoldingTest, TwoHandsSteerBondedPiecesAsOneAndOnlyTheLastThrows) {
    LoadObjects(
        R"({"name": "Pair", "position": [0, 1.3, 0.35], "components": {"Rigidbody": {}, "KVRItemGrabGroup": {}}, "children": [
        {"name": "Piece", "position": [-0.2, 0, 0], "repeat": {"count": 2, "move": [0.4, 0, 0]},
         "components": {"SphereCollider": {"Radius": 0.05}, "KVRInteractableItem": {"Body": "..", "GrabGroup": ".."}}}]})");
    int throws = 0;
    for (const auto& piece : Find("Pair")->GetComponentsInChildren<KVRInteractableItem>()) {
        piece->GrabGroup->Items.Add(piece);
        piece->OnEndInteraction.Subscribe(piece, [&] { ++throws; });
    }
    Body().Left.Grip = Body().Right.Grip = 1.0f;
    Step(3);
    EXPECT_EQ(Find<KVRItemGrabGroup>("Pair")->AttachedHandsCount(), 2);

    // In one second the hand goes 0.4 m left and 0.4 m forward. The pieces are 0.4 m apart and
    // keep that distance if the pair makes a quarter turn about the left hand.
    MoveRight(Vector3(-0.4f, 0.0f, 0.4f), 72);
    Step(10);
    EXPECT_VECTOR_NEAR(Find<Transform>("Pair/Piece")->Position(), Body().Left.Pose.Position, 0.015f);
    EXPECT_VECTOR_NEAR(Find<Transform>("Pair/Piece2")->Position(), Body().Right.Pose.Position, 0.015f);
    // The right hand is still on the group, so this release must stay silent on both pieces.
    Grip(Body().Left, false);
    EXPECT_EQ(throws, 0);
    Grip(Body().Right, false);
    EXPECT_EQ(throws, 1);
}

TEST(CollisionSoundTest, VolumeEasesUpToFullAndNoFurther) {
    EXPECT_FLOAT_EQ(CollisionSound::VolumeForSpeed(2.5f), 0.875f);
    EXPECT_EQ(CollisionSound::VolumeForSpeed(20.0f), 1.0f);
}

}
}
