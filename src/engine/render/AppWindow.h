#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Signal.h"

namespace vessen::inline engine {

struct KeyEvent {
    /// The key's place on the keyboard, as its USB usage: 4 is A, 44 the space bar.
    int Scancode;
    bool Down;
};

enum class MouseButton { Left, Middle, Right, Back, Forward };

struct MouseButtonEvent {
    MouseButton Button;
    bool Down;
};

struct MouseMoveEvent {
    /// Pixels, from the top left.
    Vector2 Position, Delta;
};

/// The game's window: Service<AppWindow>(). In other display modes it stays closed and silent. Its events come in the
/// phase PumpWindow, the frame's first. It reports its focus to the engine, and closing it pauses, then quits.
class AppWindow {
public:
    /// Without repeats.
    Signal<KeyEvent> OnKey;
    Signal<MouseButtonEvent> OnMouseButton;
    Signal<MouseMoveEvent> OnMouseMove;
    /// Notches, positive away from the user.
    Signal<float> OnWheel;

    AppWindow();
    ~AppWindow();

    /// With a current OpenGL context. Throws when that cannot be had.
    void Open(const std::string& title, glm::ivec2 pixels);
    bool IsOpen() const { return native != nullptr; }
    /// Pixels.
    glm::ivec2 Size() const;
    /// A captured mouse is hidden and moves without end.
    void SetMouseCaptured(bool value);
    bool IsMouseCaptured() const { return captured; }
    /// Keeps the cursor, still visible, inside the window.
    void ConfineMouse();
    /// A window that only mirrors a headset neither waits for the monitor nor has a say in the engine's focus.
    void SetMirroring(bool value);

    void Pump();
    void Swap();

    /// Queues an event as the system would, to be read by the next Pump: for a program that plays by keyboard and
    /// mouse. A closed window drops it.
    void Post(const KeyEvent& event);
    void Post(const MouseButtonEvent& event);
    /// Pixels of relative motion, as a captured mouse gives them.
    void PostMotion(const Vector2& delta);
    void PostWheel(float notches);

private:
    struct Native;

    std::unique_ptr<Native> native;
    bool captured = false;
    bool mirroring = false;
};

}
