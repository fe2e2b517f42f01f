/*
 * Tests the helpers that work on bodies in a running scene: the tracker of touching colliders, the
 * prediction of what a force does, and the components that follow a target. Each test writes its
 * objects as a scene, acts on them and compares the outcome with positions or velocities worked
 * out beforehand.
 */
#include "support/EngineTest.h"
#include "utilities/numbers/AmbitMath.h"
#include "utilities/physics/CollisionTracker.h"
#include "utilities/springs/Followers.h"

namespace vessen::inline tests {

using Bodies = EngineTest;

TEST_F(Bodies, TheTrackerKeepsOrderHidesTheInactiveAndDropsTheStale) {
    LoadObjects(R"({"name": "Ball", "repeat": {"count": 4}, "components": {"Rigidbody": {}},
                    "children": [{"name": "Skin", "components": {"SphereCollider": {}}}]})");
    const auto skin = [](std::string ball) { return Find<Collider>(ball + "/Skin"); };
    CollisionTracker tracker;
    // Ball4 comes first and is reported twice. It must still be listed once, ahead of Ball, and a
    // single EndCollision must be enough to drop it.
    for (const char* ball : {"Ball4", "Ball", "Ball2", "Ball3", "Ball4"})
        tracker.StartCollision(*skin(ball));

    // Three ways to fall out of the list: Ball4 is inactive, Ball2 is destroyed, and the skin of
    // Ball3 now hangs under another body. Only the first is undone later, and Ball4 then returns
    // to its old place before Ball.
    Find("Ball4")->SetActive(false);
    DestroyImmediate(Find("Ball2"));
    skin("Ball3")->GetTransform().SetParent(Find("Ball")->GetTransform());
    EXPECT_THAT(tracker.GetColliding(), ElementsAre(skin("Ball")));
    Find("Ball4")->SetActive(true);
    EXPECT_THAT(tracker.GetDistinctRigidbodies(), ElementsAre(Find<Rigidbody>("Ball4"), Find<Rigidbody>("Ball")));
    tracker.EndCollision(*skin("Ball4"));
    EXPECT_FALSE(tracker.ContainsChildOf(*Find("Ball4")));

    // A newcomer takes the place freed last, and readers that break ties by the order see it there.
    CollisionTracker places;
    for (const char* ball : {"Ball", "Ball4"})
        places.StartCollision(*skin(ball));
    places.EndCollision(*skin("Ball"));
    places.StartCollision(*skin("Ball"));
    EXPECT_THAT(places.GetColliding(), ElementsAre(skin("Ball"), skin("Ball4")));
}

// The box is turned against its body and the body against the world, so a prediction that mixed up
// the frames of the inertia would miss the measured velocity. Gravity and angular drag are off,
// which leaves the force as the only cause of motion.
TEST_F(Bodies, AForceOnATurnedCompoundActsAsPredicted) {
    LoadObjects(
        R"({"name": "Bar", "rotation": [20, 30, 0], "components": {"Rigidbody": {"UseGravity": false, "AngularDrag": 0}},
                    "children": [{"name": "Slant", "rotation": [0, 0, 40], "components": {"BoxCollider": {"Size": [1, 0.2, 0.4]}}}]})");
    const Ref<Rigidbody> body = Find<Rigidbody>("Bar");
    Step();
    const Vector3 force(0, 2, 1), point(0.3f, 0.1f, 0);
    const AmbitMath::PointMotion predicted = AmbitMath::GetPointVelocityAfterForce(*body, force, point, point);
    AmbitMath::AddForceWithLimits(*body, force, point, 1000);
    Step();
    // Measured at the predicted position, because the point has moved with the body during the
    // step.
    EXPECT_VECTOR_NEAR(body->GetPointVelocity(predicted.Position), predicted.Velocity, 1e-3f);

    // Starts again from no spin, so the speed measured below comes from the limited force alone.
    // The expected 0.01 is 0.72 / 72, what an angular acceleration of 0.72 adds in a step of 1/72
    // second.
    body->SetAngularVelocity({});
    AmbitMath::AddForceWithLimits(*body, force, point, 0.72f);
    Step();
    EXPECT_NEAR(Length(body->AngularVelocity()), 0.01f, 1e-4f);
}

// The target stands at (1, 0, 0) and is turned 90 degrees about the up axis, so its forward
// direction is the world's right. One unit ahead of it is therefore (2, 0, 0), where both
// followers must end, facing right.
TEST_F(Bodies, FollowersReachTheirPlaces) {
    LoadObjects(R"({"name": "Target", "position": [1, 0, 0], "rotation": [0, 90, 0]},
        {"name": "Sprung", "components": {"FollowTransform": {"Target": "/Target", "PositionMode": "Spring", "RotationMode": "Lerp", "RelativePosition": [0, 0, 1]}}},
        {"name": "Eased", "position": [0, 1, 0], "components": {"SpringFollowTransform": {"Target": "/Target", "RestZ": 1}}})");
    Step(500);
    for (const char* name : {"Sprung", "Eased"}) {
        EXPECT_VECTOR_NEAR(Find(name)->GetTransform().Position(), Vector3(2, 0, 0), 0.01f);
        EXPECT_VECTOR_NEAR(Find(name)->GetTransform().Forward(), Axis::Right, 0.01f);
    }

    // A mode that is none of the four stops the follower before it turns.
    const Ref<FollowTransform> follower = Find<FollowTransform>("Sprung");
    // An instant turn by a further 90 degrees would show after one step. The follower still faces
    // right, so the position's bad mode was met before the rotation was applied.
    follower->PositionMode = static_cast<FollowTransform::FollowMode>(7);
    follower->RotationMode = FollowTransform::FollowMode::Instant;
    follower->RelativeOrientation = AngleAxis(90, Axis::Up);
    Step();
    // Taking the error also keeps the log capture from failing the test at its end.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("There is no follow mode 7")));
    EXPECT_VECTOR_NEAR(follower->GetTransform().Forward(), Axis::Right, 0.01f);
}

}
