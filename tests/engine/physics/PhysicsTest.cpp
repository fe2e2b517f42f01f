/*
 * Tests the physics engine from the outside: resting and sleeping, forces, contact events, layers,
 * compounds, joints, queries, the character motor and repeatable results. The fixture lays a thin
 * shelf with its top at y = 0 and adds bodies from JSON fragments; a recorder component notes
 * contacts and can run a test's own callback on each. Tests step the engine at 72 steps a second
 * and compare with values from simple mechanics. The last two belong together: one prints a
 * fingerprint of a long simulation, the other runs it in two processes and compares the lines.
 */
#include "engine/physics/PhysicsTest.h"

#include "engine/physics/CharacterMotor.h"
#include "engine/render/Mesh.h"

#include <cstdio>
#include <random>

namespace vessen::inline tests {

VESSEN_REGISTER(ContactRecorder);

// An empty text records nothing but still runs the callback, so a contact can be passed on without
// appearing in Heard.
void ContactRecorder::Hear(std::string_view what, Collider& other) {
    if (!what.empty())
        Heard.push_back(fmt::format("{} {}", what, other.Name()));
    if (OnAny)
        OnAny(other);
}

void ContactRecorder::OnCollisionEnter(const Collision& hit) {
    // Stored before Hear runs, so that a callback can already read the details of this hit.
    LastEnter = hit;
    Hear("hit", *hit.OtherCollider);
}

PhysicsTest::PhysicsTest() {
    Time::SetFixedDeltaTime(1.0f / 72.0f);
    LoadObjects(
        R"({"name": "Shelf", "position": [0, -0.01, 0], "components": {"BoxCollider": {"Size": [20, 0.02, 20]}}})");
}

// The name and the components are pasted into the JSON unescaped, so the components must be a
// valid list of members. The mass of 0.2 enters the expected values below, and the name must be
// unique in the test for Find to return this body.
Ref<Rigidbody> PhysicsTest::AddBody(std::string_view name, const Vector3& at, std::string_view components) {
    LoadObjects(
        fmt::format(R"({{"name": "{}", "position": [{}, {}, {}], "components": {{"Rigidbody": {{"Mass": 0.2}}, {}}}}})",
                    name, at.x, at.y, at.z, components),
        name);
    return Find<Rigidbody>(name);
}

namespace {

constexpr std::string_view Cube = R"("BoxCollider": {"Size": [0.08, 0.08, 0.08]})";
constexpr std::string_view Recorded = R"("SphereCollider": {"Radius": 0.04}, "ContactRecorder": {})";

Ref<Mesh> MakeMesh(std::vector<Vector3> positions, std::vector<uint32_t> indices) {
    const Ref<Mesh> mesh = Assets::Create<Mesh>();
    mesh->SetData({.Positions = std::move(positions), .Indices = std::move(indices)});
    return mesh;
}

TEST_F(PhysicsTest, ThrownThingsStayOnThinShelvesAndFallAsleep) {
    const Ref<GameObject> sheet = GameObject::Create("Sheet");
    sheet->GetTransform().SetPosition({0, 2, 0});
    // The sheet is a single layer of triangles with no thickness, the hardest surface to stay on.
    sheet->AddComponent<MeshCollider>()->SetSharedMesh(
        MakeMesh({{-9, 0, -9}, {-9, 0, 9}, {9, 0, 9}, {9, 0, -9}}, {0, 1, 2, 0, 2, 3}));
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(Vector3(i & 1, i >> 1 & 1, i >> 2) * 0.08f - 0.04f);
    const Ref<Mesh> block = MakeMesh(corners, {});

    std::vector<std::pair<Ref<Rigidbody>, float>> thrown;
    for (const float level : {0.0f, 2.0f})
        for (const std::string_view shape :
             {Recorded, Cube, std::string_view(R"("CapsuleCollider": {"Radius": 0.04, "Height": 0.2})"),
              std::string_view(R"("MeshCollider": {"Convex": true})")}) {
            const auto body =
                AddBody(fmt::format("Thing{}", thrown.size()), {thrown.size() - 4.0f, level + 0.5f, 0}, shape);
            if (const auto hull = body->GetComponent<MeshCollider>())
                hull->SetSharedMesh(block);
            body->SetRotation(Euler(20, 30, 50));
            // At 6 m/s a body moves 0.083 in one step, four times the thickness of the shelf, so
            // testing positions alone could let it pass through.
            body->SetVelocity({0, -6, 1});
            thrown.emplace_back(body, level);
        }
    Step(600);
    for (const auto& [body, level] : thrown) {
        // The same height fits all shapes: the spheres, cubes and blocks reach 0.04 from their
        // center, and so does the capsule once it lies on its side.
        EXPECT_NEAR(body->Position().y, level + 0.04f, 0.002f) << body->Name();
        EXPECT_TRUE(body->IsSleeping()) << body->Name();
    }
}

TEST_F(PhysicsTest, ForcesWaitForTheStepAndDragIsARate) {
    const auto body = AddBody("Ball", {0, 5, 0});
    body->SetUseGravity(false);
    body->AddForce({14.4f, 0, 0});
    body->AddForce({0, 2, 0}, ForceMode::VelocityChange);
    body->AddForceAtPosition({0, 0, 0.2f}, {0.01f, 5, 0}, ForceMode::Impulse);
    // Nothing may change before the step, though three pushes have been added.
    EXPECT_EQ(body->Velocity(), Vector3());
    Step();
    // The force gives 14.4 / 0.2 / 72 = 1 along x, the velocity change gives 2 regardless of mass,
    // and the impulse gives 0.2 / 0.2 = 1 along z.
    EXPECT_VECTOR_NEAR(body->Velocity(), Vector3(1, 2, 1), 1e-4f);
    // The impulse acts 0.01 beside the center, a turning impulse of -0.002 about y. It is divided
    // by the inertia of a solid sphere, 0.4 * mass * radius squared.
    EXPECT_NEAR(body->AngularVelocity().y, -0.002f / (0.4f * 0.2f * 0.04f * 0.04f), 0.05f);
    body->SetDrag(18.0f);
    Step();
    // Drag of 18 a second takes away 18 / 72, a quarter, in one step: 2 becomes 1.5.
    EXPECT_NEAR(body->Velocity().y, 1.5f, 1e-4f);
}

TEST_F(PhysicsTest, EventsComeOncePerPairAndDestructionRaisesNoExit) {
    LoadObjects(R"({"name": "Zone", "position": [0, 0.5, 0],
        "components": {"BoxCollider": {"Size": [1, 0.2, 1], "IsTrigger": true}}})",
                "Zone");
    const auto ear = AddBody("Ball", {0, 1.04f, 0}, Recorded)->GetComponent<ContactRecorder>();
    Step(150);
    // The ball is inside the zone and on the shelf for many steps, yet each event comes once.
    EXPECT_THAT(ear->Heard, ElementsAre("enter Zone", "exit Zone", "hit Shelf"));
    // The ball falls 1 m before it touches, which gives the square root of 2 * 9.81 * 1, about 4.4
    // m/s.
    EXPECT_NEAR(ear->LastEnter.RelativeVelocity.y, 4.4f, 0.2f);
    EXPECT_VECTOR_NEAR(ear->LastEnter.FirstContact().Normal, Axis::Up, 1e-3f);
    EXPECT_GT(ear->LastEnter.Impulse.y, 0.0f);

    ear->Heard.clear();
    Find("Zone")->GetTransform().SetPosition({});
    Step();
    Destroy(Find("Zone"));
    Destroy(Find("Shelf"));
    Step(20);
    // Destroying the zone while the ball is inside must not raise "exit".
    EXPECT_THAT(ear->Heard, ElementsAre("enter Zone"));
    // With the shelf gone the ball has to fall, even if it had been lying still.
    EXPECT_LT(ear->GetTransform().Position().y, -0.1f);
}

TEST_F(PhysicsTest, LayersThatComeToMeetFindWhatStandsStillInThem) {
    const int ui = Layers::Find("UI");
    Physics::IgnoreLayerCollision(ui, 0, true);
    LoadObjects(R"({"name": "Zone", "layer": "UI",
        "components": {"BoxCollider": {"Size": [1, 1, 1], "IsTrigger": true}}})",
                "Zone");
    const auto ball = AddBody("Ball", {0, 0.2f, 0}, Recorded);
    // A kinematic ball doesn't fall, so nothing moves here, and any event must come from the
    // change of layers alone.
    ball->SetKinematic(true);
    const auto ear = ball->GetComponent<ContactRecorder>();
    GameObject& zone = *Find("Zone");
    // Clears the record, applies one change and returns what was heard in the next three steps, so
    // each expectation stands for one change.
    const auto heardAfter = [&](const std::function<void()>& change) {
        ear->Heard.clear();
        change();
        Step(3);
        return ear->Heard;
    };
    EXPECT_THAT(heardAfter([] {}), IsEmpty());
    EXPECT_THAT(heardAfter([&] { zone.SetLayer(0); }), ElementsAre("enter Zone"));
    EXPECT_THAT(heardAfter([&] { zone.SetLayer(ui); }), ElementsAre("exit Zone"));
    // The zone is on the UI layer again at this point, so lifting the rule makes the pair meet. It
    // also undoes the rule set at the start.
    EXPECT_THAT(heardAfter([&] { Physics::IgnoreLayerCollision(ui, 0, false); }), ElementsAre("enter Zone"));
}

TEST_F(PhysicsTest, CallbacksMayDestroyReparentSpawnAndThrow) {
    LoadObjects(R"({"name": "Zone", "components": {"SphereCollider": {"Radius": 0.3, "IsTrigger": true}}})", "Zone");
    const auto compound = AddBody("Compound", {2, 0.04f, 0}), original = AddBody("Ball", {4, 0.04f, 0}, Recorded);
    int calls = 0;
    for (int i = 0; i < 60; ++i) {
        // Builds four columns of fifteen balls. They are 0.07 apart but 0.08 wide, so neighbours
        // overlap and contacts start at once.
        const auto ball = Instantiate(original, {.Position = Vector3(i % 4 * 0.07f, 0.04f + i / 4 * 0.07f, 0)});
        ball->GetComponent<ContactRecorder>()->OnAny =
            [&, ball, object = Ref<GameObject>(ball->GetGameObject())](Collider& other) {
                // Five of every 23 calls do something drastic in the middle of event delivery; the
                // others do nothing, so the pile lasts long enough to produce many contacts.
                switch (++calls % 23) {
                case 0:
                    return DestroyImmediate(object);
                case 1:
                    // The compound is spared, as the checks at the end need it. The void() gives
                    // both branches the same type.
                    return other.AttachedRigidbody() == compound ? void() : DestroyImmediate(other.AttachedRigidbody());
                case 2:
                    DestroyImmediate(ball);
                    // Once reparented, the collider belongs to the compound; the recorder is
                    // switched off so that it doesn't go on acting for it.
                    object->GetComponent<ContactRecorder>()->SetEnabled(false);
                    return object->GetTransform().SetParent(compound->GetTransform());
                case 3:
                    // The small offset in z keeps spawned balls from appearing at exactly the same
                    // place.
                    Instantiate(original, {.Position = Vector3(0, 1, calls * 0.001f)});
                    return object->SetActive(false);
                case 4:
                    throw Error("Sour fruit");
                }
            };
    }
    Step(100);
    EXPECT_GT(calls, 100);
    // More than one collider proves that the reparenting case ran; each must then report the
    // compound as its body.
    EXPECT_GT(compound->GetComponentsInChildren<Collider>().size(), 1u);
    for (const Ref<Collider>& collider : compound->GetComponentsInChildren<Collider>())
        EXPECT_EQ(collider->AttachedRigidbody(), compound);
    EXPECT_THAT(log.TakeErrors(), AllOf(::testing::Not(IsEmpty()), ::testing::Each(HasSubstr("Sour fruit"))));
}

TEST_F(PhysicsTest, APieceJoinsACompoundWhereItIsAndLeavesItAgain) {
    const auto compound = AddBody("Compound", {0, 3, 0}), piece = AddBody("Piece", {0.2f, 3, 0});
    // The transform belongs to the object, which outlives the body destroyed two lines below, so
    // it is fetched while the body can still be asked.
    Transform& node = piece->GetTransform();
    piece->SetVelocity({3, 0, 0});
    Destroy(piece);
    node.SetParent(compound->GetTransform());
    // Two equal shapes at 0 and 0.2 balance at 0.1, and this must hold at once, before a step has
    // run.
    EXPECT_VECTOR_NEAR(compound->CenterOfMass(), Vector3(0.1f, 0, 0), 1e-5f);
    Step(3);
    // The old velocity of 3 would have carried the piece 0.125 in three steps; it must have ended
    // with the body.
    EXPECT_VECTOR_NEAR(node.LocalPosition(), Vector3(0.2f, 0, 0), 1e-5f);
    const auto own = node.GetGameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(node.GetComponent<Collider>()->AttachedRigidbody(), own);
    EXPECT_EQ(compound->CenterOfMass(), Vector3());
}

TEST_F(PhysicsTest, ASceneWithLocalPhysicsMovesOnlyByHand) {
    WriteAsset("Assets/Test/Local.scene", R"({"objects": [{"name": "Ball", "position": [0, 0.1, 0],
        "components": {"Rigidbody": {}, "SphereCollider": {"Radius": 0.04}}}]})");
    const Ref<Scene> scene = Scenes::LoadNow("Assets/Test/Local", true);
    Step(5);
    // Compared exactly: ordinary steps must not touch this scene at all.
    EXPECT_EQ(Find<Rigidbody>("Ball")->Position().y, 0.1f);
    for (int step = 0; step < 30; ++step)
        Physics::Simulate(*scene, 0.01f);
    // Thirty steps of 0.01 s make 0.3 s of free fall, about 0.44 m, well past the height of the
    // shelf.
    EXPECT_LT(Find<Rigidbody>("Ball")->Position().y, -0.2f) << "the shelf is in another world";
    Scenes::UnloadAsync(scene);
    StepUntil([&] { return !scene; });
}

TEST_F(PhysicsTest, MovedSceneryCarriesWhatLiesOnItAndWhatBelongsToIt) {
    Transform& shelf = Find("Shelf")->GetTransform();
    const auto guest = AddBody("Guest", {0, 0.04f, 0}, Cube);
    // Lets the body settle, then moves the shelf under it and checks that its place relative to
    // the shelf is kept.
    const auto ride = [&](const Ref<Rigidbody>& body) {
        Step(50);
        const Vector3 start = body->Position() - shelf.Position();
        for (int step = 0; step < 100; ++step) {
            shelf.SetPosition(shelf.Position() +
                              Vector3(0.0002f, 0.0004f, 0) * static_cast<float>(std::min(step, 99 - step)));
            Step();
        }
        EXPECT_VECTOR_NEAR(body->Position() - shelf.Position(), start, 0.005f);
    };
    ride(guest);
    guest->GetTransform().SetParent(shelf);
    // As a child the body could be moved twice, by its parent and by contact; it must still follow
    // just once.
    ride(guest);
}

TEST_F(PhysicsTest, ALeverKeepsItsHingeAndObeysLimitsMotorAndSpring) {
    const auto lever =
        AddBody("Lever", {0, 1, 0}, R"("BoxCollider": {"Size": [0.02, 0.3, 0.02], "Center": [0, 0.15, 0]},
        "HingeJoint": {"UseLimits": true, "Limits": {"Min": -10, "Max": 80}})");
    const auto hinge = lever->GetComponent<HingeJoint>();
    lever->SetUseGravity(false);
    for (int step = 0; step < 72; ++step) {
        // Drives the lever's velocity to the same slanted value in each step, mostly against the
        // hinge, which has to hold the pivot within 5 mm.
        lever->AddForce(Vector3(1, -1, 2) - lever->Velocity(), ForceMode::VelocityChange);
        Step();
        ASSERT_LT(Distance(lever->Position(), Vector3(0, 1, 0)), 0.005f);
    }
    EXPECT_NEAR(hinge->Angle(), 80.0f, 0.5f);

    // The lever was hinged to the world until now. The angle must go on from 80 after the change,
    // or the sums below would not fit.
    hinge->SetConnectedBody(AddBody("Base", {3, 1, 0}));
    hinge->ConnectedBody()->SetKinematic(true);
    hinge->SetMotor({-30.0f, 5.0f});
    hinge->SetUseMotor(true);
    Step(72);
    // One second at -30 degrees a second leads from 80 to 50.
    EXPECT_NEAR(hinge->Angle(), 50.0f, 1.0f);
    EXPECT_NEAR(hinge->Velocity(), -30.0f, 0.5f);

    hinge->SetUseMotor(false);
    hinge->SetSpring({100.0f, 0.1f, 20.0f});
    hinge->SetUseSpring(true);
    hinge->ConnectedBody()->MovePosition({3, 1.05f, 0});
    Step(72);
    EXPECT_NEAR(hinge->Angle(), 20.0f, 0.5f);
    // The base was raised by 0.05, and the pivot has to follow it while the spring holds the lever
    // at 20 degrees.
    EXPECT_VECTOR_NEAR(lever->Position(), Vector3(0, 1.05f, 0), 0.001f);
}

TEST_F(PhysicsTest, AThrowGoesTheSameWayWhateverElseExists) {
    const auto throwCube = [&](std::string_view name) {
        const auto cube = AddBody(name, {0, 0.5f, 0}, Cube);
        cube->SetVelocity({2, 1, 0});
        cube->SetAngularVelocity({3, 4, 5});
        Step(100);
        Destroy(cube->GetGameObject());
        // Destroy takes effect later, so the position can still be read here.
        return cube->Position();
    };
    const Vector3 alone = throwCube("First");
    for (int i = 0; i < 10; ++i)
        AddBody(fmt::format("Other{}", i), {-3, 0.1f + 0.1f * i, 0.01f * i});
    Step();
    // Compared exactly, not nearly: other bodies must not change even the last bit of the result.
    EXPECT_EQ(throwCube("Second"), alone);
}

TEST_F(PhysicsTest, QueriesFindWhatLiesOnTheirWay) {
    const auto ball = AddBody("Ball", {0, 1, 0})->GetComponent<Collider>();
    std::vector<RaycastHit> hits;
    Physics::RaycastAll({0, 2, 0}, Axis::Down, Infinity, hits);
    // The hits are expected nearest first, the ball at 2 - 1.04 = 0.96 and then the shelf. The
    // list is used again below and must not keep old hits.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].Distance, 0.96f, 1e-3f);
    EXPECT_VECTOR_NEAR(hits[1].Normal, Axis::Up, 1e-3f);
    Physics::CapsuleCastAll({-1, 1, 0}, {1, 1, 0}, 0.1f, Axis::Down, 5, hits);
    ASSERT_EQ(hits.size(), 2u);
    // The capsule already overlaps the ball at the start, which counts as a hit at distance 0. The
    // shelf follows at 1 - 0.1 = 0.9.
    EXPECT_EQ(hits[0].Distance, 0.0f);
    EXPECT_NEAR(hits[1].Distance, 0.9f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 2, 0}, Axis::Down, 5, {LayerMask::Of("UI")}));
    EXPECT_VECTOR_NEAR(ball->ClosestPoint({2, 1, 0}), Vector3(0.04f, 1, 0), 1e-5f);
    // The poses are passed in and replace the real ones. A ball of radius 0.04 at height 0.03
    // reaches 0.01 into the shelf and has to move up by that much.
    const auto depth =
        Physics::ComputePenetration(*ball, {0, 0.03f, 0}, {}, *Find<Collider>("Shelf"), {0, -0.01f, 0}, {});
    EXPECT_VECTOR_NEAR(depth.value().Direction * depth->Distance, Vector3(0, 0.01f, 0), 1e-5f);
}

class Stroller final : public Component, public ICharacterController {
    void UpdateRotation(Quaternion&, float) override {}
    void UpdateVelocity(Vector3& velocity, float deltaTime) override {
        const bool stands = GetComponent<CharacterMotor>()->Grounding().IsStableOnGround;
        // On stable ground the velocity is simply set to 2 along x; in the air it keeps its value
        // and gains 30 m/s downward each second.
        velocity = stands ? Vector3(2, 0, 0) : velocity + Axis::Down * 30.0f * deltaTime;
    }
    bool IsColliderValidForCollisions(Collider&) override { return true; }
};
VESSEN_REGISTER(Stroller);

TEST_F(PhysicsTest, TheMotorLandsClimbsAStepAndStopsAtAWall) {
    LoadObjects(R"({"name": "Step", "position": [3, 0.1, 0], "components": {"BoxCollider": {"Size": [4, 0.2, 4]}}},
        {"name": "Wall", "position": [3.5, 1, 0], "components": {"BoxCollider": {"Size": [1, 2, 4]}}},
        {"name": "Walker", "position": [0, 0.3, 0], "components": {"CharacterMotor": {}, "Stroller": {},
         "CapsuleCollider": {"Radius": 0.25, "Height": 1.7, "Center": [0, 0.85, 0]}}})",
                "Walk");
    Find<CharacterMotor>("Walker")->Controller = Find<ICharacterController>("Walker");
    Step(200);
    // The step's top is at 0.2 and the wall's face at x = 3, so a capsule of radius 0.25 stops at
    // 2.75. Walking that far takes about 1.4 of the 2.8 seconds.
    EXPECT_VECTOR_NEAR(Find("Walker")->GetTransform().Position(), Vector3(2.75f, 0.2f, 0), 0.02f);
}

/// One half of the test below, which runs it in processes of its own.
TEST_F(PhysicsTest, DISABLED_PrintPileOutcome) {
    std::mt19937 random(std::random_device{}());
    std::vector<std::vector<char>> litter(4000);
    // Replaces random blocks with new ones of random size, so that objects allocated later get
    // different addresses in each process. A result that depends on the order of pointers would
    // then differ.
    const auto scramble = [&](int count) {
        while (count-- > 0)
            litter[random() % litter.size()] = std::vector<char>(random() % 1500);
    };
    scramble(20000);
    Scenes::LoadNow("Assets/Test/Pile");
    size_t events = 0, sequence = 0;
    const std::vector<Ref<Rigidbody>> bodies = FindObjectsOfType<Rigidbody>();
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->GetGameObject().AddComponent<ContactRecorder>()->OnAny = [&, i](Collider& other) {
            // Multiplying before adding makes the value depend on the order of the events, not
            // just on which ones came.
            sequence = sequence * 31 + i + std::hash<std::string>()(other.Name());
            ++events;
        };
    double seconds = 0.0;
    for (int step = 0; step < 5000; ++step) {
        scramble(4);
        Step();
        seconds += step < 200 ? Physics::LastStepSeconds() : 0.0;
    }
    // These limits make sure that a real pile was simulated, since an empty scene would give equal
    // outcomes too.
    ASSERT_GE(bodies.size(), 200u);
    ASSERT_GT(events, 5000u);
    for (const Ref<Rigidbody>& body : bodies)
        ASSERT_GT(body->Position().y, 0.0f) << body->Name();
    // The timing goes on a line of its own, because it differs between runs and must not be
    // compared. Seconds over 200 steps times 1000 / 200 = 5 gives milliseconds a step.
    fmt::print("outcome {} {} {}\ncollapse {} ms a step\n", Physics::StateHash(), events, sequence, seconds * 5.0);
}

TEST(PhysicsDeterminism, APileFallsTheSameWayInProcessesWithDifferentHeaps) {
    const std::string command =
        fmt::format("'{}' --gtest_also_run_disabled_tests --gtest_filter=*PrintPileOutcome | grep ^outcome",
                    std::filesystem::read_symlink("/proc/self/exe").string());
    const auto read = [](FILE* process) {
        std::array<char, 200> line{};
        const std::string outcome = fgets(line.data(), line.size(), process) ? line.data() : "";
        pclose(process);
        return outcome;
    };
    // Both processes are started before either is read, so they run side by side.
    FILE *first = popen(command.c_str(), "r"), *second = popen(command.c_str(), "r");
    const std::string outcome = read(first);
    // Without this check two runs that both failed would print nothing and compare as equal.
    EXPECT_THAT(outcome, HasSubstr("outcome"));
    EXPECT_EQ(read(second), outcome);
}

}
}
