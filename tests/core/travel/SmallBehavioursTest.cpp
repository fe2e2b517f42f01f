/*
 * Loads small behaviour components onto plain objects and checks what they do to their object, its
 * collisions, its visibility or its label. The first two tests run them beside the player's rig
 * and take steps for physics or distance to have an effect; the last calls its script directly,
 * with no rig loaded.
 */
#include "TravelTest.h"
#include "engine/effects/LineRenderer.h"
#include "engine/ui/TextBlock.h"
#include "utilities/behaviours/ConstructionScript.h"

namespace vessen::inline tests {
namespace {

using SmallBehavioursTest = TravelTest;

TEST_F(SmallBehavioursTest, ActAsTheirObjectsWake) {
    Begin(R"(
        {"name": "Guide", "components": {"HideInPlayMode": {}}, "children": [{"name": "Below"}]},
        {"name": "Parent", "position": [3, 0, 0], "components": {"DisableOnAndroid": {}},
         "children": [{"name": "Child", "components": {"UnparentOnAwake": {}}}]},
        {"name": "Ghost", "position": [2, 0.2, 2], "components": {"Rigidbody": {}, "DisableCollision": {"Colliders": ["/Floor"]}},
         "children": [{"name": "Part", "components": {"SphereCollider": {"Radius": 0.1}}}]},
        {"name": "Sinker", "position": [3, 0.2, 2], "components": {
            "Rigidbody": {}, "SphereCollider": {"Radius": 0.1}, "IgnoreCollision": {"CollidersToIgnore": ["/Floor"]}}},
        {"name": "Restless", "position": [4, 0.1, 2], "components": {
            "Rigidbody": {}, "BoxCollider": {"Size": 0.2},
            "RigidbodySettings": {"DoNotSleep": true, "CenterOfMass": {"Enabled": true, "Value": [0, -0.05, 0]}}}})");
    // Long enough for Ghost and Sinker to fall well below the floor, whose top is at height 0.
    Step(144);
    EXPECT_FALSE(Find("Guide/Below")->IsActiveInHierarchy());
    EXPECT_TRUE(Find("Parent")->IsActiveSelf());
    // Child has no position of its own, so this is the parent's place, kept in the world after
    // parting.
    EXPECT_EQ(Find("Child")->GetTransform().Position(), Vector3(3, 0, 0));
    EXPECT_LT(Find("Ghost")->GetTransform().Position().y, -2.0f);
    EXPECT_LT(Find("Sinker")->GetTransform().Position().y, -2.0f);
    EXPECT_FALSE(Find<Rigidbody>("Restless")->IsSleeping());
    EXPECT_EQ(Find<Rigidbody>("Restless")->CenterOfMass(), Vector3(0, -0.05f, 0));
}

TEST_F(SmallBehavioursTest, RopeSagsAndShowsOnlyNearThePlayer) {
    Begin(R"({"name": "Rope", "position": [0, 9, 1.5], "children": [{"name": "End"}],
              "components": {"LineRenderer": {}, "SimpleRope": {"EndTarget": "End"}, "EnableWhenCloseToPlayer": {}}})");
    const LineRenderer& line = *Find<LineRenderer>("Rope");
    // With End at the rope's own place the slack middle hangs 0.25 below 9; with End 2 m away the
    // rope is taut and its middle lies at x = 1.
    EXPECT_EQ(line.Position(1), Vector3(0, 8.75f, 1.5f));
    EXPECT_FALSE(line.IsEnabled());

    // Along the floor the rope is 1.5 m away, just out of range; one centimetre forward makes it
    // 1.49.
    headset->Body.Head.Position.z = 0.01f;
    Find("Rope/End")->GetTransform().SetLocalPosition({2, 0, 0});
    Step(2);
    EXPECT_EQ(line.Position(1), Vector3(1, 9, 1.5f));
    EXPECT_TRUE(line.IsEnabled());
}

TEST_F(SmallBehavioursTest, PositionConstructLabelsItsCopy) {
    LoadObjects(R"({"name": "Pin", "position": [1, 2, 3], "components": {"ShowPositionConstruct": {}},
                    "children": [{"name": "Made", "children": [{"name": "Label", "components": {"TextBlock": {}}}]}]})");
    Find<ConstructionScript>("Pin")->Construct();
    EXPECT_EQ(Find<TextBlock>("Pin/Made/Label")->Text(), "(1.00, 2.00, 3.00)");
}

}
}
