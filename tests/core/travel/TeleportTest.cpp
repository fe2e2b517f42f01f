/*
 * Drives the teleport tool with simulated sticks and checks where the arc lands, when the rig
 * moves and what moves with it. Pushing a stick forward shows that hand's arc, and letting it go
 * starts a fade to black, the move and the fade back, so the tests step between setting a stick
 * and reading the result. A sideways flick counts as a move too. Tests of landing places only show
 * the arc and read its destination, while those of items that stay or come along tell the tool to
 * move at once.
 */
#include "TravelTest.h"
#include "core/assistants/CloningTool.h"
#include "core/hud/GlobalFade.h"
#include "core/travel/TeleportDebugVisuals.h"
#include "core/travel/TeleportSurfaces.h"
#include "core/travel/TeleportTool.h"
#include "core/travel/VRTeleporter.h"
#include "engine/effects/LineRenderer.h"

namespace vessen::inline tests {
namespace {

class TeleportTest : public TravelTest {
protected:
    static TeleportTool& Tool() { return *TeleportTool::Instance(); }
    static VRTeleporter& ArcOf(Ref<PlayerHand> hand) { return *hand->GetComponentInChildren<VRTeleporter>(); }
    static VRTeleporter& Arc() { return ArcOf(Rig().RightHand); }
    // Compares exactly with the origin, so it tells of a move only because the rig starts there.
    static bool Moved() { return Rig().GetTransform().Position() != Vector3(); }

    // The stick stays where it is put after the steps, so an arc goes on showing until a later
    // Push lets it go.
    void Push(SimulatedController& controller, Vector2 stick, int steps) {
        controller.Stick = stick;
        Step(steps);
    }

    /// Where the level right hand's arc leads among these objects.
    std::optional<TeleportDestination> LandingAmong(std::string_view objects) {
        const Ref<Scene> scene = LoadObjects(objects, fmt::format("Obstacles{}", ++scenes));
        Push(Right(), {0, 1}, 2);
        const std::optional<TeleportDestination> found = Arc().Destination();
        Scenes::UnloadAsync(scene);
        // Unloading is asynchronous; without these steps the old obstacle could still stand in the
        // next call's arc. The stick stays forward, so nothing teleports between calls.
        Step(10);
        return found;
    }

    int scenes = 0;
};

TEST_F(TeleportTest, LevelHandLandsOnLevelFloorOnceTheArcHasShownLongEnough) {
    Begin();
    // Seven steps are too few for a release to count; eight are enough.
    Push(Right(), {0, 1}, 7);
    Push(Right(), {}, 10);
    EXPECT_FALSE(Moved());

    Push(Right(), {0, 1}, 8);
    const Vector3 landing = Arc().Destination().value().Position;
    EXPECT_VECTOR_NEAR(landing, Vector3(0.2f, 0, 5.5f), 0.3f);
    EXPECT_VECTOR_NEAR(Arc().PositionMarker->GetTransform().Position(), landing, 0.03f);
    // Starts at 1 so that an event that never comes fails the check for 0 below, which asks that
    // the move happens in full black.
    float fadeAtMove = 1.0f;
    Tool().TeleportExecuted.Subscribe(Tool(), [&] { fadeAtMove = GlobalFade::FadeToBlack().Get(); });
    Tool().EnableDebugVisuals = true;
    Push(Right(), {}, 10);
    EXPECT_VECTOR_NEAR(Rig().Head->GetTransform().Position(), landing + Axis::Up * SimulatedBody::EyeHeight, 0.001f);
    EXPECT_VECTOR_NEAR(FindObjectOfType<TeleportDebugVisuals>()->TeleportTargetMarker->Position(), landing, 0.06f);
    EXPECT_EQ(fadeAtMove, 0.0f);
    EXPECT_EQ(GlobalFade::FadeToBlack().Get(), 1.0f);
}

TEST_F(TeleportTest, OtherHandCancelsArcUntilItsStickHasComeBack) {
    Begin();
    Push(Right(), {0, 1}, 20);
    // After 20 steps the right arc has shown long enough to teleport, so only its cancelling keeps
    // the later release from moving the rig.
    Push(Left(), {0, 1}, 20);
    EXPECT_FALSE(Arc().IsDisplayActive());
    EXPECT_TRUE(ArcOf(Rig().LeftHand).IsDisplayActive());
    Push(Right(), {}, 10);
    EXPECT_FALSE(Moved());
    Push(Right(), {0, 1}, 1);
    EXPECT_TRUE(Arc().IsDisplayActive());
}

TEST_F(TeleportTest, BlocksCancelArcsAndOnlyRecordingStopsFlicks) {
    Begin();
    int refusals = 0, moves = 0;
    Tool().TeleportAttemptedDuringCloning.Subscribe(Tool(), [&] { ++refusals; });
    Tool().TeleportExecuted.Subscribe(Tool(), [&] { ++moves; });
    // Pushes forward and lets go, then flicks sideways and lets go. The result is 2 when both move
    // the rig, 1 when only the flick does and 0 when neither does.
    const auto pushAndFlick = [&] {
        moves = 0;
        for (const Vector2& stick : {Vector2(0, 1), Vector2(), Vector2(1, 0), Vector2()})
            Push(Right(), stick, 10);
        return moves;
    };

    Tool().DisableTeleport = true;
    EXPECT_EQ(pushAndFlick(), 1);
    Tool().DisableTeleport = false;

    const Ref<GameObject> lift = GameObject::Create("Lift");
    // The condition always holds, so the block can end only with its owner.
    TeleportTool::BlockWhile(lift, [] { return true; });
    EXPECT_EQ(pushAndFlick(), 1);
    DestroyImmediate(lift);
    EXPECT_EQ(pushAndFlick(), 2);
    EXPECT_EQ(refusals, 0);

    Rig().GetComponent<CloningTool>()->StartRecording();
    EXPECT_EQ(pushAndFlick(), 0);
    EXPECT_EQ(refusals, 1);
}

TEST_F(TeleportTest, FadeIsLiftedWhenTheToolStopsHalfWay) {
    Begin();
    // Destroying must come second, because no tool is left afterwards for Tool() to return.
    for (const bool destroy : {false, true}) {
        Tool().SetEnabled(true);
        Push(Right(), {0, 1}, 10);
        // Three steps after the release the fade is under way but the move has not happened.
        Push(Right(), {}, 3);
        ASSERT_LT(GlobalFade::FadeToBlack().Get(), 1.0f);
        destroy ? DestroyImmediate(Tool()) : Tool().SetEnabled(false);
        EXPECT_EQ(GlobalFade::FadeToBlack().Get(), 1.0f);
    }
    EXPECT_FALSE(Moved());
}

TEST_F(TeleportTest, BodyInBothHandsMovesOnceAndTurnsInTheWorld) {
    Begin(R"({"name": "Bar", "position": [0, 1.3, 0.35], "rotation": [60, 0, 0], "components": {
        "Rigidbody": {"UseGravity": false}, "SphereCollider": {"Radius": 0.02}, "KVRInteractableItem": {}}})");
    Hold(Left(), Rig().LeftHand, "Bar");
    Hold(Right(), Rig().RightHand, "Bar");
    ASSERT_EQ(Find<KVRInteractable>("Bar")->AttachedHands.size(), 2u);
    const Transform& bar = Find("Bar")->GetTransform();
    const Vector3 position = bar.Position();
    const Quaternion rotation = bar.Rotation();

    Tool().TeleportImmediately({.Position = {3, 0, 0}});
    // Were each hand to carry the bar along, it would move 6 instead of 3.
    EXPECT_VECTOR_NEAR(bar.Position(), position + Vector3(3, 0, 0), 0.001f);
    const Transform& hand = Rig().LeftHand->GetTransform();
    const Vector3 inHand = hand.InverseTransformPoint(bar.Position());
    Tool().TeleportImmediately({.Orientation = 90.0f});
    // The bar starts pitched by 60 degrees, so a turn about its own axes, rotation * Euler(0, 90,
    // 0), would end elsewhere.
    EXPECT_LT(Angle(bar.Rotation(), Euler(0, 90, 0) * rotation), 0.1f);
    EXPECT_VECTOR_NEAR(bar.Position(), hand.TransformPoint(inHand), 0.001f);
}

TEST_F(TeleportTest, ConstrainedAndJointedItemsStayBehind) {
    Begin(R"(
        {"name": "Knob", "position": [0.2, 1.3, 0.35], "components": {
            "Rigidbody": {"Constraints": {"PositionY": true}}, "SphereCollider": {"Radius": 0.02}, "KVRInteractableItem": {}}},
        {"name": "Door", "position": [-0.2, 1.3, 0.35], "components": {
            "Rigidbody": {}, "HingeJoint": {}, "SphereCollider": {"Radius": 0.02}, "KVRInteractableItem": {}}})");
    Hold(Right(), Rig().RightHand, "Knob");
    Hold(Left(), Rig().LeftHand, "Door");
    Tool().TeleportImmediately({.Position = {0, 0, 5}});
    // Both start at z = 0.35 and would be near 5.35 had they come along.
    for (const char* name : {"Knob", "Door"})
        EXPECT_LT(Find(name)->GetTransform().Position().z, 1.0f) << name;
}

TEST_F(TeleportTest, ArcSearchesForRoomToStand) {
    Begin(R"({"name": "Navigation", "components": {"TeleportNavigation": {"TargetLayers": ["Ground"]}}})");
    // Object holds the members of a JSON object without its braces; an empty Landing means the arc
    // must find no place.
    struct Case {
        const char *What, *Object;
        std::optional<Vector3> Landing;
    };
    // The expected places follow from the boxes. The wall's near face is at 3.5 - 0.5 = 3, and the
    // landing is 0.25 before it; the deck's top is at half its height of 1, so 0.5. The board's
    // near edge is at 5.4, and the landing moves back to 5.12 to clear it. The slopes of 44 and 46
    // degrees bracket the steepest ground that will do.
    const Case cases[] = {
        {"before a wall", R"("position": [0, 2, 3.5], "components": {"BoxCollider": {"Size": [4, 4, 1]}})",
         Vector3(0.2f, 0, 2.75f)},
        {"on a deck", R"("layer": "Ground", "position": [0, 0, 5], "components": {"BoxCollider": {"Size": [4, 1, 4]}})",
         Vector3(0.2f, 0.5f, 4.7f)},
        {"not on what is no ground",
         R"("position": [0, 0, 5], "components": {"BoxCollider": {"Size": [4, 1, 4]}})",
         {}},
        {"not under a low roof",
         R"("position": [0, 1.2, 6.5], "components": {"BoxCollider": {"Size": [4, 0.1, 4]}})",
         {}},
        {"not with the head in a board",
         R"("position": [0, 1.62, 5.5], "components": {"BoxCollider": {"Size": [4, 0.1, 0.2]}})",
         Vector3(0.2f, 0, 5.12f)},
        {"inside what may be overlapped",
         R"("layer": "Punchable", "position": [0, 1.2, 6.5], "components": {"BoxCollider": {"Size": [4, 0.1, 4]}})",
         Vector3(0.2f, 0, 5.5f)},
        {"through a trigger",
         R"("position": [0, 2, 3.5], "components": {"BoxCollider": {"Size": [4, 4, 1], "IsTrigger": true}})",
         Vector3(0.2f, 0, 5.5f)},
        {"on a slope of 44 degrees",
         R"("layer": "Ground", "position": [0, 1.4, 3], "rotation": [-44, 0, 0], "components": {"BoxCollider": {"Size": [4, 0.01, 4]}})",
         Vector3(0.2f, 1.3f, 2.85f)},
        {"not on one of 46",
         R"("layer": "Ground", "position": [0, 1.4, 3], "rotation": [-46, 0, 0], "components": {"BoxCollider": {"Size": [4, 0.01, 4]}})",
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        const std::optional<TeleportDestination> found =
            LandingAmong(fmt::format(R"({{"name": "Obstacle", {}}})", each.Object));
        EXPECT_EQ(found.has_value(), each.Landing.has_value());
        // EXPECT does not end the test, so an empty result must be kept from the dereference.
        if (found && each.Landing) {
            EXPECT_VECTOR_NEAR(found->Position, *each.Landing, 0.15f);
        }
    }

    // The stick is still forward from the last case; the hand now points steeply up.
    Right().Pose.Rotation = Euler(-70, 0, 0);
    Step(10);
    EXPECT_FALSE(Arc().Destination());
    EXPECT_EQ(Arc().ArcRenderer->PositionCount(), 26);
}

TEST_F(TeleportTest, ALandingAtADoorStepsBackUntilTheEyesAreOffItsGlassButNotFromADeskALeverOrAFloatingFruit) {
    Begin();
    // Where the arc comes down, 5.5 m out, stands a door, or the front of a desk at waist height with room for the
    // feet.
    const auto door = LandingAmong(
        R"({"name": "Door", "position": [0, 1.1, 5.62], "components": {"BoxCollider": {"Size": [4, 2.2, 0.04]}}})");
    ASSERT_TRUE(door);
    // The door is 0.04 thick around 5.62, so its near face is at 5.6.
    const float eyesFromGlass = 5.6f - door->Position.z;
    EXPECT_GE(eyesFromGlass, 0.25f);
    EXPECT_LT(eyesFromGlass, 0.45f);

    // On open floor at the foot of a shut door, whose leaf swings on its hinges, the arc misses the glass; the eyes
    // still keep off it. A lever's handle on its hinge, as small as a knob, is no door.
    const auto leaf = LandingAmong(R"({"name": "Leaf", "position": [0, 1.1, 5.73], "components": {
        "BoxCollider": {"Size": [1.2, 2.2, 0.04]}, "Rigidbody": {"UseGravity": false}, "HingeJoint": {}}})");
    ASSERT_TRUE(leaf);
    EXPECT_GE(5.71f - leaf->Position.z, 0.25f);
    const auto lever = LandingAmong(R"({"name": "Lever", "position": [0.38, 1.5, 5.5], "components": {
        "SphereCollider": {"Radius": 0.03}, "Rigidbody": {"UseGravity": false}, "HingeJoint": {}}})");
    ASSERT_TRUE(lever);
    EXPECT_VECTOR_NEAR(lever->Position, Vector3(0.2f, 0.0f, 5.5f), 0.1f);

    // The front is at 6.05 - 0.34 = 5.71, just where the leaf's was, but the top is only 0.94
    // high, under the eyes.
    const auto desk = LandingAmong(
        R"({"name": "Desk", "position": [0.2, 0.47, 6.05], "components": {"BoxCollider": {"Size": [1.26, 0.94, 0.68]}}})");
    ASSERT_TRUE(desk);
    EXPECT_VECTOR_NEAR(desk->Position, Vector3(0.2f, 0.0f, 5.5f), 0.1f);

    // A loose thing floating by the head would move aside.
    const auto fruit = LandingAmong(R"({"name": "Fruit", "position": [0.2, 1.6, 5.6], "components": {
        "SphereCollider": {"Radius": 0.05}, "Rigidbody": {"UseGravity": false}}})");
    ASSERT_TRUE(fruit);
    EXPECT_VECTOR_NEAR(fruit->Position, Vector3(0.2f, 0.0f, 5.5f), 0.1f);
}

TEST_F(TeleportTest, HeldItemStopsTheArcOnlyWhenItBlocksTeleporting) {
    Begin(R"({"name": "Shield", "position": [0.2, 1.3, 1.5], "components": {
        "Rigidbody": {"UseGravity": false}, "BoxCollider": {"Size": [1, 1, 0.1]}, "KVRInteractableItem": {}}})");
    Hold(Left(), Rig().LeftHand, "Shield");
    Push(Right(), {0, 1}, 2);
    // The shield at 1.5 is right in the arc's way, yet the arc passes while it is merely held.
    EXPECT_GT(Arc().Destination().value().Position.z, 5.0f);
    Find("Shield")->AddComponent<BlockTeleporting>();
    Step();
    EXPECT_LT(Arc().Destination().value().Position.z, 1.5f);
}

}
}
