#include "engine/input/Devices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/WindowInput.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/KeyCard.h"
#include "engine/xr/SimulatedHeadset.h"
#include "engine/xr/XRManager.h"
#include "support/ChildProcess.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

/// Runs its test in a process that has an X server of its own.
class WindowPlayTest : public EngineTest {
protected:
    WindowPlayTest() : EngineTest(MessageFromParent() ? DisplayMode::Window : DisplayMode::None) {}

    /// With no headset to be found, the simulated one takes the window; the camera "Eye" follows its head.
    const XRHMD& StartTheSimulatedHeadset() {
        setenv("XR_RUNTIME_JSON", "no-runtime.json", true);
        XRManager::Get().InitializeLoader();
        XRManager::Get().StartSubsystems();
        const XRHMD& head = *InputSystem::Get().GetDevice<XRHMD>();
        engine->Loop().InsertAfter(Phase::LatchInput, "FollowHead", [&head] {
            Find<Transform>("Eye")->SetPose(head.DevicePosition.ReadValue(), head.DeviceRotation.ReadValue());
        });
        return head;
    }

    void Send(const std::string& events, const std::function<bool()>& effect) {
        SCOPED_TRACE(events);
        ASSERT_EQ(std::system(("xdotool " + events).c_str()), 0);
        StepUntil(effect, 300);
    }
};

TEST_F(WindowPlayTest, AClickJustBesideAHandleTakesTheHandleNotTheDoorItIsOn) {
    if (MessageFromParent())
        return;
    Service<WindowInput>();
    // The line of sight passes 2.5 cm clear of the knob, and meets the door behind it.
    LoadObjects(R"({"name": "Eye", "components": {"Camera": {}}},
        {"name": "Door", "position": [0, 1.6, 0.8],
         "components": {"BoxCollider": {"Size": [1.5, 2, 0.05]}, "Rigidbody": {"IsKinematic": true}}},
        {"name": "Knob", "position": [0.045, 1.6, 0.7],
         "components": {"SphereCollider": {"Radius": 0.02}, "Rigidbody": {"IsKinematic": true}}})");
    StartTheSimulatedHeadset();
    const XRController& right = *InputSystem::Get().GetDevice<XRController>("RightHand");
    Step(5);
    Service<AppWindow>().SetMouseCaptured(true);
    Service<AppWindow>().OnMouseButton.Emit({MouseButton::Left, true});
    const ButtonControl& grip = *right.TryGetChildControl<ButtonControl>("gripPressed");
    StepUntil([&] { return grip.IsPressed(); }, 100);
    // It closes on the line of sight as far out as the knob, where the hand takes it, not against the door.
    EXPECT_NEAR(right.DevicePosition.ReadValue().z, 0.66f, 0.02f);
}

TEST_F(WindowPlayTest, AfterATeleportThePlayerCanStepBackThoughTheyStoodAtTheEdgeOfThePlaySpace) {
    if (MessageFromParent())
        return;
    Service<WindowInput>();
    LoadObjects(R"({"name": "Eye", "components": {"Camera": {}}})");
    setenv("XR_RUNTIME_JSON", "no-runtime.json", true);
    XRManager::Get().InitializeLoader();
    XRManager::Get().StartSubsystems();
    const XRHMD& head = *InputSystem::Get().GetDevice<XRHMD>();
    // Where the room stands in the world, as a teleport moves it.
    Vector3 room;
    engine->Loop().InsertAfter(Phase::LatchInput, "FollowHead", [&] {
        Find<Transform>("Eye")->SetPose(room + head.DevicePosition.ReadValue(), head.DeviceRotation.ReadValue());
    });
    AppWindow& window = Service<AppWindow>();
    window.SetMouseCaptured(true);
    const auto hold = [&](Key key, bool down) { window.OnKey.Emit({static_cast<int>(key), down}); };
    const auto ahead = [&] { return head.DevicePosition.ReadValue().z; };

    hold(Key::W, true);
    Step(3 * 72);
    hold(Key::W, false);
    const float atEdge = ahead();
    ASSERT_NEAR(atEdge, SimulatedBody::PlaySpaceSize / 2.0f, 0.01f);
    // Walked on, the feet stay at the edge; once the room has jumped, they have the whole play space round them.
    for (const bool teleported : {false, true}) {
        SCOPED_TRACE(teleported ? "teleported" : "still");
        if (teleported)
            room += Vector3(2.0f, 0.0f, 5.0f);
        Step(2);
        hold(Key::W, true);
        Step(2 * 72);
        hold(Key::W, false);
        Step(10);
        EXPECT_NEAR(ahead() - atEdge, teleported ? SimulatedBody::PlaySpaceSize / 2.0f : 0.0f, 0.05f);
    }
}

TEST_F(WindowPlayTest, RealKeysAndMouseMoveTheHeadAndHands) {
    if (!MessageFromParent()) {
        EXPECT_TRUE(PassesInChildWithDisplay());
        return;
    }
    LoadObjects(R"({"name": "Eye", "components": {"Camera": {}}},
        {"name": "Ball", "position": [0, 1.6, 1.3],
         "components": {"SphereCollider": {"Radius": 0.1}, "Rigidbody": {"IsKinematic": true}}})");
    const XRHMD& head = StartTheSimulatedHeadset();
    const XRController& left = *InputSystem::Get().GetDevice<XRController>("LeftHand");
    const XRController& right = *InputSystem::Get().GetDevice<XRController>("RightHand");
    const auto isDown = [](const XRController& hand, const char* button) {
        return [control = hand.TryGetChildControl<ButtonControl>(button)] { return control->IsPressed(); };
    };
    Step(5);
    const KeyCard& card = *FindObjectOfType<KeyCard>();
    EXPECT_TRUE(card.Keys->IsActiveInHierarchy());
    EXPECT_TRUE(card.TargetRing->IsActiveInHierarchy());

    Send("mousedown 1", isDown(right, "gripPressed"));
    EXPECT_VECTOR_NEAR(right.DevicePosition.ReadValue(), Vector3(0.0f, 1.6f, 1.2f), 0.07f);
    Send("mouseup 1 key Tab click 3", isDown(left, "triggerPressed"));
    Send("key b", isDown(right, "secondaryButton"));

    // On a menu's panel the list of keys steps aside, and comes back a moment after the dot has left it.
    LoadObjects(R"({"name": "Menu", "template": "Assets/Kit/Ui/Panel", "position": [0, 1.6, 1]})", "Menu");
    StepUntil([&] { return !card.Keys->IsActiveInHierarchy(); }, 10);
    EXPECT_FALSE(card.Keys->IsActiveInHierarchy());
    EXPECT_EQ(card.Status->Text(), "Right button: click");
    Find("Menu")->SetActive(false);
    EXPECT_GT(StepUntil([&] { return card.Keys->IsActiveInHierarchy(); }, 200), 60);
    Send("keydown d keydown c",
         [&] { return head.DevicePosition.ReadValue().x > 0.3f && head.DevicePosition.ReadValue().y < 1.0f; });
    Send("keyup d keyup c mousemove_relative 150 0 mousemove_relative 150 100", [&] {
        const Vector3 forward = head.DeviceRotation.ReadValue() * Axis::Forward;
        return forward.x > 0.25f && forward.y < -0.1f;
    });
    Send("key h", [&] { return !card.Keys->IsActiveInHierarchy(); });
    Send("key Escape", [] { return !Service<AppWindow>().IsMouseCaptured(); });
    LoadObjects(R"({"name": "Hint", "components": {"TextBlock": {"Text": "Squeeze the grip"},
        "WindowText": {"Text": "Hold the left button"}}})",
                "Hints");
    EXPECT_EQ(Find<TextBlock>("Hint")->Text(), "Hold the left button");

    // Left-handed, the controllers' pairs of buttons swap their work, and the words for them follow.
    SimulatedHeadset::SetLeftHanded(true);
    LoadObjects(R"({"name": "Record", "components": {"TextBlock": {"Text": "Press to record"},
        "WindowText": {"Text": "Tap R to record", "LeftHandedText": "Tap E to record"}}})",
                "LeftHanded");
    Step(1);
    EXPECT_EQ(Find<TextBlock>("Record")->Text(), "Tap E to record");
    // The keys of what play gives wait for the game to offer them: a menu has none.
    EXPECT_NE(card.KeyNames->Text().find("\nTab\n\nB\nR\n\n"), std::string::npos);
    KeyCard::Offer("seed bag", true);
    KeyCard::Offer("record a clone", true);
    Step(1);
    SimulatedHeadset::SetLeftHanded(false);
    EXPECT_NE(card.KeyNames->Text().find("\nE\nB\nR\nX\n"), std::string::npos);

    // A key whose work the game has not given yet is left off the card, its row in both columns.
    KeyCard::Offer("seed bag", false);
    Step(1);
    EXPECT_NE(card.KeyNames->Text().find("\nR\nX\nE\n\nArrows"), std::string::npos);
    EXPECT_NE(card.Actions->Text().find("\nmenu, continue\n\nstick"), std::string::npos);
    KeyCard::Offer("seed bag", true);
    Step(1);
    EXPECT_NE(card.Actions->Text().find("\nmenu, continue\nseed bag\n"), std::string::npos);
}

}
}
