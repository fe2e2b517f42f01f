/*
 * Drives XR startup and tracking with no hardware: a test sets the scripted headset's body, steps
 * the engine and reads the outcome from InputSystem's devices. UseScripted comes before StartXR
 * wherever a body is scripted. The eye arithmetic is checked apart, without an engine.
 */
#include "engine/input/Devices.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/SimulatedHeadset.h"
#include "engine/xr/XRManager.h"
#include "engine/xr/XRPresenter.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

class XRTest : public EngineTest {
protected:
    static void StartXR() {
        XRManager::Get().InitializeLoader();
        XRManager::Get().StartSubsystems();
    }
    static const XRController* RightHand() { return InputSystem::Get().GetDevice<XRController>("RightHand"); }
};

TEST_F(XRTest, ALoaderThatFailsFallsThroughToTheNext) {
    // The rate of 50 is refused with a single warning and 80 starts, so the 90 behind it is not
    // reached.
    WriteAsset("Assets/Settings/XR.json", R"({"Loaders": [{"$type": "SimulatedHeadset", "Rate": 50},
        {"$type": "SimulatedHeadset", "Rate": 80}, {"$type": "SimulatedHeadset", "Rate": 90}]})");
    StartXR();
    EXPECT_THAT(XRManager::Running()->DisplayRates(), ElementsAre(80.0f));
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre(HasSubstr("not 50")));
}

TEST_F(XRTest, DevicesComeBackAsThemselvesAfterUnpluggingOrARestart) {
    SimulatedBody& body = SimulatedHeadset::UseScripted().Body;
    StartXR();
    const XRController* hand = RightHand();
    const ButtonControl& primary = *hand->TryGetChildControl<ButtonControl>("primaryButton");
    body.Right.Primary = true;
    Step(2);
    // The press fell in the first of the two steps; by the second the button is merely held.
    EXPECT_FALSE(primary.WasPressedThisFrame());

    body.Right.Connected = false;
    Step();
    EXPECT_EQ(RightHand(), nullptr);
    EXPECT_FALSE(XRManager::SendHapticImpulse(*hand, 1.0f, 1.0f));
    // Primary stayed true while unplugged, so the return counts as a new press on the same
    // control.
    body.Right.Connected = true;
    Step();
    EXPECT_EQ(RightHand(), hand);
    EXPECT_TRUE(primary.WasPressedThisFrame());
    EXPECT_TRUE(XRManager::SendHapticImpulse(*hand, 1.0f, 1.0f));

    XRManager::Get().DeinitializeLoader();
    EXPECT_THAT(InputSystem::Get().Devices(), IsEmpty());
    StartXR();
    EXPECT_EQ(RightHand(), hand);

    body.Focused = false;
    Step();
    EXPECT_FALSE(engine->IsFocused());
}

TEST_F(XRTest, RecentringPutsTheOriginAtTheHead) {
    SimulatedHeadset& headset = SimulatedHeadset::UseScripted();
    StartXR();
    // The hand is 0.5 along x from the head, which a yaw of 90 makes straight ahead. Pitch is left
    // out, and height counts from the floor until Device mode takes it from the head: 1.0 - 1.5 =
    // -0.5.
    headset.Body.Head = {{1.0f, 1.5f, 0.0f}, Euler(30.0f, 90.0f, 0.0f)};
    headset.Body.Right.Pose.Position = {1.5f, 1.0f, 0.0f};
    headset.TryRecenter();
    Step();
    EXPECT_VECTOR_NEAR(RightHand()->DevicePosition.ReadValue(), Vector3(0.0f, 1.0f, 0.5f), 1e-4f);
    headset.TrySetTrackingOrigin(TrackingOriginModeFlags::Device);
    Step();
    EXPECT_VECTOR_NEAR(RightHand()->DevicePosition.ReadValue(), Vector3(0.0f, -0.5f, 0.5f), 1e-4f);
}

TEST_F(XRTest, AHintKeepsTheControllersWordingUnlessPlayedInTheWindow) {
    SimulatedHeadset::UseScripted();
    StartXR();
    LoadObjects(R"({"name": "Hint", "components": {"TextBlock": {"Text": "Squeeze the grip"},
        "WindowText": {"Text": "Hold the left button"}}})");
    EXPECT_EQ(Find<TextBlock>("Hint")->Text(), "Squeeze the grip");
}

TEST(XRPresenterTest, AnEyeAddsWhatTheHeadHasMovedSinceTheStep) {
    const View camera{{10.0f, 1.6f, 0.0f}, Euler(0.0f, 90.0f, 0.0f)};
    // The head moved 0.1 along z, which the camera's yaw of 90 turns to x: 10.1. With the head's
    // own 90 the eye faces backwards, so its 0.03 to the right is subtracted: 10.07.
    const View eye = XRPresenter::EyeView(camera, {{0.0f, 1.6f, 1.0f}}, {{0.0f, 1.6f, 1.1f}, Euler(0.0f, 90.0f, 0.0f)},
                                          {{{0.03f, 0.0f, 0.0f}}});
    EXPECT_VECTOR_NEAR(eye.Position, Vector3(10.07f, 1.6f, 0.0f), 1e-4f);
    EXPECT_VECTOR_NEAR(eye.Rotation * Axis::Forward, Axis::Back, 1e-4f);
}

}
}
