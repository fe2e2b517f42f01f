#include "engine/input/WindowInput.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Graphics.h"
#include "engine/system/Engine.h"

namespace vessen::inline engine {
namespace {

/// False, changing nothing, for a button that has changed in this step already.
template <class Bits, class E>
bool TryChange(Bits& now, const Bits& before, E button, bool down) {
    if (now.Has(button) != before.Has(button))
        return false;
    now.Set(button, down);
    return true;
}

}

VESSEN_START_HOOK(InstallWindowInput, StartRank::Engine) {
    if (engine.Config().Display == DisplayMode::Window)
        Service<WindowInput>();
    engine.Loop().Prepend(Stage::FixedUpdate, "QueueWindowInput", [] {
        if (WindowInput* input = FindService<WindowInput>())
            input->QueueStep();
    });
}

WindowInput::WindowInput()
    : keyboard(InputSystem::Get().AddDevice(Layouts::Keyboard)), mouse(InputSystem::Get().AddDevice(Layouts::Mouse)) {
    const AppWindow& window = Service<AppWindow>();
    subscriptions = {window.OnKey.Subscribe([this](const KeyEvent& event) {
                         if (static_cast<size_t>(event.Scancode) < KeyCodeCount)
                             waiting.push_back({event, motion});
                     }),
                     window.OnMouseButton.Subscribe([this](const MouseButtonEvent& event) {
                         waiting.push_back({event, motion});
                     }),
                     window.OnMouseMove.Subscribe([this](const MouseMoveEvent& event) {
                         state.Mouse.Position = {event.Position.x, Graphics::ScreenSize().y - event.Position.y};
                         motion += Vector2(event.Delta.x, -event.Delta.y);
                     }),
                     window.OnWheel.Subscribe([this](float notches) { scroll += notches; })};
}

void WindowInput::QueueStep() {
    TakeButtonEvents();
    TakeMotion();
    keyboard.Queue(state.Keys);
    mouse.Queue(state.Mouse);
}

void WindowInput::TakeButtonEvents() {
    // A button's second change waits for the next step, and all later events with it: no tap is too short to be seen.
    const DesktopState before = state;
    const auto take = [&](const Waiting& each) {
        if (const auto* key = std::get_if<KeyEvent>(&each.Event))
            return TryChange(state.Keys, before.Keys, static_cast<Key>(key->Scancode), key->Down);
        const auto& click = std::get<MouseButtonEvent>(each.Event);
        return TryChange(state.Mouse.Buttons, before.Mouse.Buttons, click.Button, click.Down);
    };
    const auto firstToWait = std::ranges::find_if_not(waiting, take);
    owed = firstToWait == waiting.begin() ? Vector2() : std::prev(firstToWait)->MotionBefore;
    waiting.erase(waiting.begin(), firstToWait);
}

void WindowInput::TakeMotion() {
    // A slow frame's motion is shared among its steps, so what they record is smooth at any frame rate.
    if (std::exchange(frame, Time::FrameCount()) != Time::FrameCount())
        frameSecondsLeft = std::min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
    // What moved before a button that this step takes comes all in this step, so that a click lands where the mouse
    // had brought the dot, and the view does not run on after it.
    const float step = Time::FixedDeltaTime();
    state.Mouse.Delta = owed + (motion - owed) * (step / std::max(step, frameSecondsLeft));
    motion -= state.Mouse.Delta;
    for (Waiting& each : waiting)
        each.MotionBefore -= state.Mouse.Delta;
    frameSecondsLeft -= step;
    state.Mouse.Scroll = {0.0f, std::exchange(scroll, 0.0f)};
}

}
