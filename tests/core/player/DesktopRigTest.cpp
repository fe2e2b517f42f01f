/*
 * Drives the desktop rig with window events and checks its walking, its grabbing with the mouse
 * and the replay of its keys. The constructor writes the input mode and a floor before it restarts
 * the harness, so the rig starts with both. Set, Tap and Click emit an event and then step, which
 * gives the rig time to act on it before a test looks.
 */
#include "core/player/desktop/DesktopRigController.h"
#include "engine/input/WindowInput.h"
#include "engine/render/Graphics.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

class DesktopRigTest : public RigTest {
protected:
    DesktopRigTest() {
        WriteSettings("VessenCoreSettings", R"({"InputMode": "Desktop"})");
        // The box is 1 high around y = -0.5, so its top, the ground, lies at y = 0.
        LoadObjects(
            R"({"name": "Floor", "position": [0, -0.5, 0], "components": {"BoxCollider": {"Size": [40, 1, 40]}}})",
            "Ground");
        Restart();
        Service<WindowInput>();
        Step(10);
    }

    void Set(Key key, bool down) {
        Service<AppWindow>().OnKey.Emit({static_cast<int>(key), down});
        Step();
    }

    void Tap(Key key) {
        Set(key, true);
        Set(key, false);
    }

    void Click(bool down) {
        Service<AppWindow>().OnMouseButton.Emit({MouseButton::Left, down});
        Step(3);
    }

    Vector3 WayInASecond() {
        // Leaves the rig time to reach its speed, or to come to rest, so that the measured second
        // is free of the change.
        Step(60);
        const Vector3 from = Rig().GetTransform().Position();
        // As many steps as make up one second, so the distance returned is also the speed per
        // second.
        Step(RoundToInt(1.0f / Time::FixedDeltaTime()));
        return Rig().GetTransform().Position() - from;
    }
};

TEST_F(DesktopRigTest, WalksAtOneSpeedEveryWayAndStopsForInteraction) {
    Set(Key::W, true);
    EXPECT_VECTOR_NEAR(WayInASecond(), Vector3(0.0f, 0.0f, 3.0f), 0.02f);
    Set(Key::D, true);
    // Two keys must not add up: 3 along the diagonal is about 2.12 on each axis, where 3 on each
    // would make 4.24.
    EXPECT_VECTOR_NEAR(WayInASecond(), Normalized(Vector3(1.0f, 0.0f, 1.0f)) * 3.0f, 0.02f);
    // W and D are still down here, so it is the tap on Space that stops the rig, not a released
    // key.
    Tap(Key::Space);
    EXPECT_VECTOR_NEAR(WayInASecond(), Vector3(), 0.001f);
}

TEST_F(DesktopRigTest, TheMouseCarriesWithOneHandAndThenHasTheOther) {
    // Without gravity the ball stays at height 1.6 until the click in the middle of the window
    // takes it.
    LoadObjects(
        R"({"template": "Assets/Kit/Controls/Ball", "position": [0, 1.6, 0.6], "components": {"Rigidbody": {"UseGravity": false}}})");
    const Ref<KVRInteractable> ball = Find<KVRInteractable>("Ball");
    const Vector2 middle = Vector2(Graphics::ScreenSize()) / 2.0f;
    Service<AppWindow>().OnMouseMove.Emit({middle, {}});
    Tap(Key::Space);
    Step(3);
    Click(true);
    EXPECT_EQ(ball->AttachedHand(), &Left());

    // Window y grows downwards, so half the middle's y points above the centre; the held ball
    // rises from 1.6 to 1.88 and keeps its depth of 0.6.
    Service<AppWindow>().OnMouseMove.Emit({{middle.x, middle.y / 2.0f}, {}});
    Step(20);
    EXPECT_VECTOR_NEAR(ball->GetTransform().Position(), Vector3(0.0f, 1.88f, 0.6f), 0.03f);
    Click(false);
    EXPECT_FALSE(ball->IsGrabbed());
    EXPECT_EQ(Rig().Controller.As<DesktopRigController>()->ActiveHand, Rig().RightHand);
}

TEST_F(DesktopRigTest, AReplayRepeatsTheDigitKeys) {
    const auto type = [](int step) {
        // The key is down in steps 2 and 3 and up in the others, so a pass of the recording holds
        // one press.
        Service<AppWindow>().OnKey.Emit({static_cast<int>(Key::Digit3), step == 2 || step == 3});
    };
    const Ref<PlayerRig> replay = Replay(*Record(6, type));
    int presses = 0;
    replay->Input->OnButton3Press.Subscribe(replay, [&] { ++presses; });
    // Three whole loops, padding included, give three presses; counting steps held down would give
    // six.
    Step(3 * replay->Input->Playback->Loop().TotalLength);
    EXPECT_EQ(presses, 3);
}

}
}
