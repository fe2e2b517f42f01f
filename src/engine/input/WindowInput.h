#pragma once

#include "engine/input/DeviceStates.h"
#include "engine/input/InputDevice.h"

#include <variant>

namespace vessen::inline engine {

/// The keyboard and mouse as they stand in one fixed step.
struct DesktopState {
    KeyboardState Keys;
    MouseState Mouse;
};

/// Turns the window's events, which come by the frame, into a keyboard and a mouse that change by the fixed step.
/// Service<WindowInput>(); an engine with a window makes it as it starts.
class WindowInput {
public:
    WindowInput();

    /// What the coming latch takes up.
    const DesktopState& State() const { return state; }
    /// The work of its phase, before each latch.
    void QueueStep();

private:
    struct Waiting {
        std::variant<KeyEvent, MouseButtonEvent> Event;
        Vector2 MotionBefore;  ///< pixels that came before it and are not yet given to a step
    };

    void TakeButtonEvents();
    void TakeMotion();

    InputDevice& keyboard;
    InputDevice& mouse;
    DesktopState state;
    std::vector<Waiting> waiting;
    Vector2 motion;  ///< pixels not yet given to a step
    Vector2 owed;    ///< of those, what came before the buttons that the coming step takes
    float scroll = 0.0f;
    int frame = 0;
    float frameSecondsLeft = 0.0f;
    std::array<ScopedSubscription, 4> subscriptions;
};

}
