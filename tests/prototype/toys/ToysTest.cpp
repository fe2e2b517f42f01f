/*
 * Tests small toys by loading a few objects from JSON, stepping the game and reading their state.
 * Durations are given in steps, 72 to the second, and chosen to fall just short of a limit and
 * then just past it. A Ref turns false once its object is destroyed, which is how the tests see
 * something vanish. The last test loads a whole scene through the harness and plays it by
 * keyboard.
 */
#include "prototype/toys/Accordion.h"
#include "prototype/toys/BouncyBalls.h"
#include "prototype/toys/Duplicator.h"
#include "prototype/toys/Lights.h"
#include "prototype/toys/SoundPad.h"

#include "engine/input/DeviceStates.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBlock.h"
#include "support/HarnessTest.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

class ToysTest : public ProfileTest {};

TEST_F(ToysTest, ABlinkPatternRunsOnThenOffAndRepeats) {
    LoadObjects(
        R"({"name": "Lamps", "components": {"BlinkingLightGroup": {"BlinkPattern": [2, 1], "BlinkSpeed": 1}}})");
    const Ref<BlinkingLightGroup> lamps = Find<BlinkingLightGroup>("Lamps");
    struct Case {
        double Seconds;
        bool On;
    };
    // The pattern lasts 2 + 1 = 3 s. 5.5 s is 2.5 s into its second round, so off; -0.5 s has to
    // wrap round to 2.5 s as well, where a plain remainder would stay negative.
    for (const auto [seconds, on] : {Case{0.0, true}, Case{1.9, true}, Case{2.1, false}, Case{2.9, false},
                                     Case{3.0, true}, Case{5.5, false}, Case{-0.5, false}})
        EXPECT_EQ(lamps->IsOnAt(seconds), on) << seconds;
}

TEST_F(ToysTest, ASoundPadStruckTwiceAtOnceSoundsOnceAndGlowsForFiveSecondsAfterTheLastHit) {
    LoadObjects(
        R"({"name": "Key", "components": {"MaterialPropertyOverride": {"Renderers": ["Pad"], "MaterialOverrides": [{}]}}, "children": [
          {"name": "Pad", "components": {"SoundPad": {}, "BoxCollider": {"Size": [0.1, 0.02, 0.1]},
           "MeshRenderer": {"Mesh": {"$type": "BoxMesh", "Size": [0.1, 0.02, 0.1]}}}}]},
        {"name": "Ball", "position": [0, 1, 0], "components": {"Rigidbody": {"UseGravity": false}, "SphereCollider": {}}})");
    const Ref<SoundPad> pad = Find<SoundPad>("Key/Pad");
    const Ref<Rigidbody> ball = Find<Rigidbody>("Ball");
    int sounded = 0;
    pad->OnSoundPlay = [&] { ++sounded; };
    Step();
    EXPECT_FALSE(pad->Hit({}, {0.0f, -1.0f, 0.0f})) << "without a body";
    EXPECT_TRUE(pad->Hit(ball, {0.0f, -1.0f, 0.0f}));
    // 3 steps are 0.04 s, inside the tenth of a second in which a second hit is refused.
    Step(3);
    EXPECT_FALSE(pad->Hit(ball, {0.0f, -1.0f, 0.0f})) << "within a tenth of a second";
    // Now 8 steps, or 0.11 s, after the first hit but only 5, or 0.07 s, after the refused one: a
    // refused hit must not start the wait anew.
    Step(5);
    EXPECT_TRUE(pad->Hit(ball, {0.0f, -1.0f, 0.0f}));
    EXPECT_EQ(sounded, 2);
    EXPECT_TRUE(pad->IsLit());
    // 358 steps after the second hit are just under 5 s, while the first hit is 366 steps back,
    // over 5 s. Being lit here shows that the later hit renewed the glow; three more steps take it
    // past the end.
    Step(5 * 72 - 2);
    EXPECT_TRUE(pad->IsLit());
    Step(3);
    EXPECT_FALSE(pad->IsLit());
}

TEST_F(ToysTest, ACopyCountsDownAndVanishesWithWhateverHoldsIt) {
    LoadObjects(
        R"({"name": "Copy", "components": {"Rigidbody": {"UseGravity": false}, "SphereCollider": {}, "KVRInteractableItem": {}},
        "children": [{"name": "Timer", "components": {"DuplicatedObject": {"TimeLeft": 1}}, "children": [{"name": "Label", "components": {"TextBlock": {}}}]}]},
        {"name": "Lasting", "position": [2, 0, 0], "components": {"Rigidbody": {"UseGravity": false}, "SphereCollider": {}, "KVRInteractableItem": {}}, "children": [{"name": "Timer", "components": {"DuplicatedObject": {"TimeLeft": 1500}},
         "children": [{"name": "Label", "components": {"TextBlock": {}}}]}]})");
    const Ref<GameObject> copy = Find("Copy");
    Step(36);
    EXPECT_EQ(Find<TextBlock>("Copy/Timer/Label")->Text(), "0.5");
    // A long time is shown with a thousands separator and still one decimal.
    EXPECT_EQ(Find<TextBlock>("Lasting/Timer/Label")->Text(), "1,499.5");
    // 36 + 37 = 73 steps, one more than the second the copy had. The countdown sits on the child
    // Timer, but the parent has to go with it.
    Step(37);
    EXPECT_FALSE(copy);
}

TEST_F(ToysTest, ABouncyBallIsGoneAtItsThirdBounce) {
    LoadObjects(R"({"name": "Floor", "components": {"BoxCollider": {"Size": [4, 0.2, 4], "Center": [0, -0.1, 0]}}},
        {"name": "Ball", "template": "Assets/Prototype/Toys/BouncyBall", "position": [0, 0.5, 0]})");
    const Ref<BouncyBall> ball = Find<BouncyBall>("Ball");
    // Asks whether the ball is there before reading its bounces, since it may vanish during any
    // step. The assertion after it then tells a ball lost too early from one at its second bounce.
    StepUntil([&] { return !ball || ball->Bounces() == 2; }, 1000);
    ASSERT_TRUE(ball);
    StepUntil([&] { return !ball; }, 1000);
    EXPECT_FALSE(ball);
}

TEST_F(ToysTest, AnAccordionPumpedInItsFirstThreeSecondsMakesNoAirAndTurnsNothing) {
    LoadObjects(R"({"name": "Accordion", "template": "Assets/Prototype/Toys/Accordion"})");
    const Ref<Accordion> accordion = Find<Accordion>("Accordion");
    const Ref<Rigidbody> handle = Find<Rigidbody>("Accordion/Handle");
    const Ref<Rigidbody> gear = Find<Rigidbody>("Accordion/Gear");
    // Swings the handle to and fro, turning it round every 10 steps: 4 rad/s for 10/72 s is about
    // 0.56 rad each way. Returns the strongest air flow seen after any step.
    const auto pump = [&](int steps) {
        float most = 0.0f;
        for (int step = 0; step < steps; ++step) {
            handle->SetAngularVelocity(handle->GetTransform().Right() * (step % 20 < 10 ? 4.0f : -4.0f));
            Step();
            most = std::max(most, accordion->AirFlow());
        }
        return most;
    };
    // 212 steps are 2.94 s, so the whole of this pumping falls within the first three seconds; the
    // next 72 steps run past them.
    EXPECT_EQ(pump(3 * 72 - 4), 0.0f);
    EXPECT_EQ(Length(gear->AngularVelocity()), 0.0f);
    EXPECT_GT(pump(72), 0.05f);
    EXPECT_GT(Length(gear->AngularVelocity()), 0.15f);
}

using ForcesTest = HarnessTest;

TEST_F(ForcesTest, KeyAPushesTheBlockByItsCornerWithItsSpinHeldInCheckAndKeyBPutsItBack) {
    InputDevice& keyboard = InputSystem::Get().AddDevice(Layouts::Keyboard, {});
    StartHarness();
    Scenes::LoadNow("Assets/Prototype/Forces");
    // Queues a whole keyboard state, so holding one key lets go of the one before, and an empty
    // option lets go of all.
    const auto hold = [&keyboard](std::optional<Key> key) {
        KeyboardState keys;
        if (key)
            keys.Set(*key, true);
        keyboard.Queue(keys);
    };
    Step();
    Rigidbody& block = *Find<Rigidbody>("Block");
    hold(Key::A);
    Step(36);
    // 8 N on a kilogram for half a second, less its drag; unchecked, the corner's push would spin it at 60 rad/s.
    EXPECT_NEAR(block.Velocity().z, 3.5f, 0.2f);
    EXPECT_GT(Length(block.AngularVelocity()), 5.0f);
    // The spin has to settle between 5 and 10 rad/s: the corner's push still turns the block, but
    // far below the unchecked rate.
    EXPECT_LE(Length(block.AngularVelocity()), 20.0f * 0.5f);

    hold(Key::B);
    Step();
    EXPECT_GT(Length(block.Position() - Vector3(0.0f, 1.0f, 0.0f)), 0.5f) << "only the key's release puts it back";
    hold({});
    Step();
    // The origin is half in the lawn, which pushes it up and out.
    EXPECT_LT(Length(block.Position()), 0.1f);
    EXPECT_LT(Angle(block.Rotation(), Quaternion()), 0.01f);
    // Compared exactly, since putting the block back has to clear its motion and not just slow it.
    EXPECT_EQ(block.Velocity(), Vector3());
    EXPECT_EQ(block.AngularVelocity(), Vector3());
}
}
}
