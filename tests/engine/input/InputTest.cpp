/*
 * Checks how window events that arrive between fixed steps reach the devices, and how devices get
 * their layouts and become current. The input tests emit raw events on the window, run one frame
 * or several steps, and read the controls. Those about motion insert a phase just after input is
 * latched, which records what game code would see in each step.
 */
#include "engine/input/Devices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/WindowInput.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, ControlsChangeOnlyInFixedStepsAndNoTapIsLost) {
    // This must come before the first event is emitted, since it is what carries window events to
    // the devices.
    Service<WindowInput>();
    AppWindow& window = Service<AppWindow>();
    const ButtonControl& key = (*InputSystem::Get().GetDevice<Keyboard>())[Key::Digit3];
    for (const bool down : {true, false, true, false})
        window.OnKey.Emit({static_cast<int>(Key::Digit3), down});

    // A frame of no length runs no fixed step, so the queued changes must not show yet.
    engine->RunFrame(0.0);
    EXPECT_FALSE(key.IsPressed());
    std::string edges;
    for (int i = 0; i < 5; ++i) {
        Step();
        edges += key.WasPressedThisFrame() ? 'P' : key.WasReleasedThisFrame() ? 'R' : '.';
    }
    // Each step takes one change from the queue, so both taps appear whole, and the fifth step
    // finds nothing left.
    EXPECT_EQ(edges, "PRPR.");
}

TEST_F(InputTest, ASlowFramesMouseMotionIsSharedAmongItsSteps) {
    Service<WindowInput>();
    const Mouse& mouse = *InputSystem::Get().GetDevice<Mouse>();
    std::vector<int> rises;
    engine->Loop().InsertAfter(Phase::LatchInput, "Watch",
                               [&] { rises.push_back(RoundToInt(mouse.Delta.ReadValue().y)); });

    Service<AppWindow>().OnMouseMove.Emit({{10.0f, 20.0f}, {0.0f, -40.0f}});
    // The extra thousandth keeps rounding from turning four steps into three.
    engine->RunFrame(4.001 * Time::FixedDeltaTime());
    Step();
    // Window y grows downward and the control's grows upward, so -40 becomes +40, shared as 10 for
    // each of four steps. The later step gets 0, as motion must not be counted twice.
    EXPECT_THAT(rises, ElementsAre(10, 10, 10, 10, 0));
    EXPECT_EQ(mouse.Position.ReadValue(), Vector2(10.0f, 700.0f));
}

TEST_F(InputTest, MotionBeforeAClickComesWithItAndTheRestIsShared) {
    Service<WindowInput>();
    const Mouse& mouse = *InputSystem::Get().GetDevice<Mouse>();
    std::vector<std::pair<int, bool>> steps;
    engine->Loop().InsertAfter(Phase::LatchInput, "Watch", [&] {
        steps.emplace_back(RoundToInt(mouse.Delta.ReadValue().x), mouse.LeftButton.IsPressed());
    });

    // In one slow frame the dot is brought onto something, the button goes down on it, and the mouse moves on.
    AppWindow& window = Service<AppWindow>();
    window.OnMouseMove.Emit({{10.0f, 20.0f}, {30.0f, 0.0f}});
    window.OnMouseButton.Emit({MouseButton::Left, true});
    window.OnMouseMove.Emit({{10.0f, 20.0f}, {8.0f, 0.0f}});
    engine->RunFrame(4.001 * Time::FixedDeltaTime());
    Step();
    // The first step gets all 30 that came before the click and a quarter of the 8 after it, 32 in
    // all; the others get 2 each. The button stays down, as no release was sent.
    EXPECT_THAT(steps, ElementsAre(std::pair(32, true), std::pair(2, true), std::pair(2, true), std::pair(2, true),
                                   std::pair(0, true)));
}

TEST_F(InputTest, MatchersChooseLayoutsAndTheLatestDeviceWins) {
    InputSystem& input = InputSystem::Get();
    // The patterns are matched against the interface name and the product. The anchor in
    // "^Special" is what keeps "Not Special" on the layout it asked for.
    input.RegisterLayoutMatcher(Layouts::OculusHeadset, "^(Test)", "^Special");
    InputDevice& special = input.AddDevice(Layouts::Headset, {.InterfaceName = "Test", .Product = "Special 2"});
    InputDevice& plain = input.AddDevice(Layouts::Headset, {.InterfaceName = "Test", .Product = "Not Special"});
    EXPECT_EQ(special.Layout().Name, Layouts::OculusHeadset);
    EXPECT_EQ(plain.Layout().Name, Layouts::Headset);

    for (InputDevice* moved : {&special, &plain}) {
        moved->Queue(HeadsetState());
        Step();
        // The special device was added first, yet it becomes current when its state arrives, so
        // the order of adding doesn't decide.
        EXPECT_EQ(input.GetDevice<XRHMD>(), moved);
    }
}

}
}
