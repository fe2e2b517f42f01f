/*
 * Checks how the floating fruit moves, ages, ripens on its plant and answers to hands, by running
 * real physics steps and reading the bodies afterwards. Fruit() puts a fruit with chosen fields
 * into the scene, Sweep() moves the right hand at a steady speed, and Heard() counts the sounds
 * started since the fixture was built. The step counts carry meaning: 72 make a second. The last
 * test leaves motion aside and checks the order in which several hands act on one fruit.
 */
#include "game/plants/FloatPlant.h"
#include "core/assistants/Assistant.h"
#include "core/assistants/RecordingContext.h"
#include "core/audio/FmodAudio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/physics/Physics.h"
#include "game/economy/Resource.h"
#include "game/plants/FloatFruit.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "kappel/hands/KVRPhysicalController.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

/// The player stands at the origin with hands ready; fruit and plants are put before them.
class FloatPlantTest : public RigTest {
protected:
    // The name serves as object name and as the name of the load, and the fruit is found by it
    // again, so fruits that exist together need different names. The fields are JSON text placed
    // inside the component's braces; empty text keeps the template's values.
    Ref<FloatFruit> Fruit(const Vector3& at, std::string_view fields = "", std::string_view name = "Fruit") {
        LoadObjects(fmt::format(R"({{"name": "{}", "template": "Assets/Game/Resources/FloatPlantFruit",
                                    "position": [{}, {}, {}], "components": {{"FloatFruit": {{ {} }} }} }})",
                                name, at.x, at.y, at.z, fields),
                    name);
        Step();
        return Find<FloatFruit>(name);
    }

    /// The hand at so many metres a second, for so many steps.
    void Sweep(const Vector3& velocity, int steps) {
        for (int step = 0; step < steps; ++step) {
            // The pose is moved by hand before each step, so the controller follows a series of
            // small shifts. At 1.5 m/s and 72 steps a second each is about 2 cm; one large jump
            // would give no such speed.
            Body().Right.Pose.Position += velocity * Time::FixedDeltaTime();
            Step();
        }
    }

    int Heard(std::string_view path) const { return static_cast<int>(std::ranges::count(heard, path)); }

    std::vector<std::string> heard;
    // Declared after the list it writes to: members are destroyed in reverse order, so the
    // subscription ends before the list does.
    ScopedSubscription listening = Service<AudioSystem>().OnStarted.Subscribe(
        [this](const EventInstance& instance) { heard.push_back(instance.Description()->Path); });
};

TEST_F(FloatPlantTest, AFreeFruitFeelsOnlyTheGravityThatItsBuoyancyLeavesAndDragAboveItsLeastSpeed) {
    struct Case {
        float buoyancy, drag, minSpeed;
        Vector3 start, expected;
    };
    const float fall = 9.81f * 2.0f;  // m/s over the two seconds
    int fruits = 0;
    for (const auto& [buoyancy, drag, minSpeed, start, expected] : {
             // Full buoyancy cancels gravity, so the speed is kept. At 0.75 a quarter of gravity
             // is left: 0.25 * 19.62 gives 4.9 m/s downwards after two seconds. The third fruit
             // has drag, but its 0.5 m/s is below the least speed of 0.6, so it is not slowed.
             Case{1.0f, 0.0f, 0.0f, {1.5f, 0.0f, 0.5f}, {1.5f, 0.0f, 0.5f}},
             Case{0.75f, 0.0f, 0.0f, {}, {0.0f, -0.25f * fall, 0.0f}},
             Case{1.0f, 0.4f, 0.6f, {0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},
         }) {
        const Ref<FloatFruit> fruit =
            Fruit({0.0f, 4.0f, 6.0f},
                  fmt::format(R"("Buoyancy": {}, "DragCoefficient": {}, "MinDragSpeed": {})", buoyancy, drag, minSpeed),
                  fmt::format("Fruit{}", ++fruits));
        fruit->GetComponent<Rigidbody>()->SetVelocity(start);
        Step(144);
        EXPECT_VECTOR_NEAR(fruit->GetComponent<Rigidbody>()->Velocity(), expected, 0.02f) << buoyancy << " " << drag;
        // Removed at once, because the next fruit is placed at the very same spot and would
        // otherwise collide with it.
        DestroyImmediate(fruit->GetGameObject());
    }

    const Ref<FloatFruit> fast =
        Fruit({0.0f, 4.0f, 6.0f}, R"("Buoyancy": 1, "DragCoefficient": 0.4, "MinDragSpeed": 0.6)");
    fast->GetComponent<Rigidbody>()->SetVelocity({4.0f, 0.0f, 0.0f});
    Step(144);
    const float speed = Length(fast->GetComponent<Rigidbody>()->Velocity());
    // Drag brings 4 m/s down below 1 in two seconds but acts only above the least speed, so the
    // fruit does not drop to 0.6 or under.
    EXPECT_GT(speed, 0.6f);
    EXPECT_LT(speed, 1.0f);
}

TEST_F(FloatPlantTest, OnlyAFruitThatWasLetGoIdlesOutOnceItHasLainStillForItsLifetime) {
    const Ref<FloatFruit> flagged = Fruit({0.0f, 3.0f, 6.0f}, R"("Buoyancy": 1)", "Flagged");
    // Has the same settings but no timer started, and lies still from the beginning. It shows that
    // rest alone does not end a fruit.
    const Ref<FloatFruit> kept = Fruit({1.0f, 3.0f, 6.0f}, R"("Buoyancy": 1)", "Kept");
    bool marked = false;
    const ScopedSubscription marking =
        flagged->GetComponent<Resource>()->OnMarkForDestroy.Subscribe(flagged, [&] { marked = true; });
    // The timer is started while the fruit drifts. The half second of drifting must not count
    // towards the lifetime, which is why the steps are counted from the moment it is stopped.
    flagged->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.5f});
    flagged->StartIdleTimer();
    Step(36);
    flagged->GetComponent<Rigidbody>()->SetVelocity({});

    const int steps = StepUntil([&] { return !flagged; });
    // Three seconds are 216 steps, and the fruit is gone on the one after.
    EXPECT_EQ(steps, 217);  // just over 3 s at 72 Hz
    EXPECT_TRUE(marked);
    Step(400);
    EXPECT_TRUE(kept);

    // Held still in the hand, it goes all the same.
    Body().Right.Pose.Position = kept->GetTransform().Position();
    // Gives the hand time to arrive at the fruit before the timer starts and the grip is taken.
    Step(2);
    kept->StartIdleTimer();
    Right().BeginInteraction(*kept->GetComponent<KVRInteractable>());
    EXPECT_LT(StepUntil([&] { return !kept; }, 300), 240);
}

TEST_F(FloatPlantTest, AFruitRipensUntouchableAndComesOffAtTheFirstTouchOnceRipe) {
    LoadObjects(R"({"name": "Plant", "template": "Assets/Game/Plants/Grown/FloatPlant", "position": [0.25, 0, 0.45]})");
    Step();
    const Ref<FloatPlant> plant = Find<FloatPlant>("Plant");
    const Ref<FloatFruit> fruit = plant->CurrentFruit();
    ASSERT_TRUE(fruit);
    const Ref<Rigidbody> body = fruit->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FALSE(fruit->IsSolid());
    EXPECT_FALSE(fruit->GetComponent<Resource>()->CanBeBonded);

    const Vector3 hanging = fruit->GetTransform().Position();
    // The hand is put against the fruit long before it is ripe and stays there. The fruit must
    // neither move nor come off during that time.
    Body().Right.Pose.Position = hanging + Vector3(0.05f, 0.0f, 0.0f);
    // Growth frame 172 is the last on which the fruit still hangs. One more step ripens it, and as
    // the hand is already touching, it comes off in that same step.
    StepUntil([&] { return plant->GrowthFrames() == 172; });
    EXPECT_EQ(plant->CurrentFruit(), fruit);
    EXPECT_VECTOR_NEAR(fruit->GetTransform().Position(), hanging, 1e-4f);

    Step();
    EXPECT_TRUE(fruit->IsSolid());
    // Coming off changes everything that was checked while it hung: it turns solid, loses plant
    // and parent, gains gravity, may be bonded, and its idle timer runs as for a fruit that was
    // let go.
    EXPECT_FALSE(fruit->AttachedPlant);
    EXPECT_TRUE(body->UseGravity());
    EXPECT_TRUE(fruit->IsIdleTimerRunning());
    EXPECT_TRUE(fruit->GetComponent<Resource>()->CanBeBonded);
    EXPECT_FALSE(fruit->GetTransform().Parent());
    EXPECT_EQ(Heard(FmodEvents::Plants_PluckPlant_FruitPluck), 1);
    // The plant starts anew one step after the loss, not in the same one, so the new fruit has a
    // single frame of growth.
    Step();
    ASSERT_TRUE(plant->CurrentFruit());
    EXPECT_NE(plant->CurrentFruit(), fruit);
    EXPECT_EQ(plant->GrowthFrames(), 1);
}

TEST_F(FloatPlantTest, AHandBatsAFruitAlongAtItsOwnSpeedAndOneSlidingPastOnlyDragsIt) {
    Body().Right.Pose.Position = {0.0f, 1.2f, 0.5f};
    Step(5);
    const Ref<FloatFruit> fruit = Fruit({0.25f, 1.2f, 0.5f}, R"("Buoyancy": 1)");
    const Ref<Rigidbody> body = fruit->GetComponent<Rigidbody>();
    // In 18 steps the hand covers 0.375 m and so runs through the fruit, which is 0.25 m away. Ten
    // steps at rest then let the fruit fly clear, so that its velocity is its own.
    Sweep({1.5f, 0.0f, 0.0f}, 18);
    Sweep({}, 10);
    const Vector3 batted = body->Velocity();
    // The hand's estimate is four fifths of its speed.
    EXPECT_NEAR(batted.x, 1.2f, 0.15f);
    EXPECT_NEAR(batted.y, 0.0f, 0.05f);
    const int bounces = Heard(FmodEvents::Plants_FloatPlant_BounceHand);
    EXPECT_GE(bounces, 1);
    EXPECT_LE(bounces, 2);  // a contact of a few steps sounds once a tenth of a second at most

    body->SetVelocity({});
    // Placed beside the palm at rest, the fruit is touched by a hand moving along its surface and
    // not towards it. It should gain some upward speed, none sideways, and cause no further bounce
    // sound.
    fruit->GetTransform().SetPosition(Body().Right.Pose.Position + Vector3(0.1f, 0.0f, 0.0f));
    Step(2);
    Sweep({0.0f, 0.3f, 0.0f}, 12);
    // It rolls along the palm as much as it is carried.
    EXPECT_GT(body->Velocity().y, 0.05f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 0.05f);
    EXPECT_EQ(Heard(FmodEvents::Plants_FloatPlant_BounceHand), bounces);
}

TEST_F(FloatPlantTest, HandsActInOneOrderClonesByFallingIdentityThenThePlayerAndRightBeforeLeft) {
    const auto recording = Record(10);
    RecordingContext& context = *RecordingContextManager::Instance()->CurrentContext();
    LoadObjects(R"({"name": "Clones"})");
    // The clones' root is set before they are created.
    context.AssistantRoot = Find<Transform>("Clones");
    context.CreateAssistants({{{.Recording = recording, .Identity = 3}, {.Recording = recording, .Identity = 7}}, 8},
                             false);
    StepUntil([] { return Assistant::AllAssistants().size() == 2; });
    Step();
    // An empty reference stands for the player. Inactive colliders are included, so a hand is
    // found whether or not its collider is switched on.
    const auto palm = [](const Ref<Assistant>& clone, bool right) {
        const PlayerRig& rig = clone ? clone->Rig() : Rig();
        const KVRHand& hand = right ? Right(rig) : Left(rig);
        return hand.PhysicalController->GetComponentInChildren<Collider>(Inactive::Include);
    };
    // The list of assistants is not taken to be in order of identity, so each clone is picked out
    // by its number.
    const Ref<Assistant> third =
        Assistant::AllAssistants()[0]->Identity() == 3 ? Assistant::AllAssistants()[0] : Assistant::AllAssistants()[1];
    const Ref<Assistant> seventh =
        Assistant::AllAssistants()[0] == third ? Assistant::AllAssistants()[1] : Assistant::AllAssistants()[0];
    // Starts out of order on purpose: a sort that did nothing, or one that looked only at sides or
    // only at owners, would not reach the expected row.
    std::vector<Ref<Collider>> hands{palm({}, false),   palm(third, false), palm(seventh, true),
                                     palm(third, true), palm({}, true),     palm(seventh, false)};
    for (const Ref<Collider>& hand : hands)
        ASSERT_TRUE(FloatFruit::IsHandCollider(*hand));
    std::ranges::stable_sort(
        hands, [](const Ref<Collider>& a, const Ref<Collider>& b) { return FloatFruit::HandActsBefore(*a, *b); });
    EXPECT_THAT(hands, ElementsAre(palm(seventh, true), palm(seventh, false), palm(third, true), palm(third, false),
                                   palm({}, true), palm({}, false)));
    // Six different hands are sortable without complaint, which also leaves the log empty for the
    // check that follows.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());

    // A hand compared with itself is not before itself, as a sort's comparison requires. No rule
    // can tell the two apart, so the call also logs an error.
    EXPECT_FALSE(FloatFruit::HandActsBefore(*palm({}, true), *palm({}, true)));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("(FloatFruit) Encountered unsortable hand colliders. Paths: [")));
}

}
}
