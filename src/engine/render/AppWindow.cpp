/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into the window's
 * signals. Pump drains the queue, while the Post methods push made-up events into the same queue,
 * so both kinds take one path to the listeners. A null native means a closed window: Size then
 * gives a default, and the calls that need SDL do nothing.
 */
#include "engine/render/AppWindow.h"

#include "engine/system/Engine.h"
#include "engine/system/Error.h"
#include "engine/system/Time.h"

#include <SDL.h>

namespace vessen::inline engine {

struct AppWindow::Native {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;

    // The context goes before the window it was made for, and SDL itself last. This also cleans up
    // after an Open that throws halfway, so either handle may still be null.
    ~Native() {
        if (Context)
            SDL_GL_DeleteContext(Context);
        if (Window)
            SDL_DestroyWindow(Window);
        SDL_Quit();
    }
};

namespace {

/// Frames that quitting waits for that step at most, so that a step that never comes cannot keep the game open.
constexpr int MostFramesToQuit = 30;

/// As a headset does when its game is closed: what saves on a pause gets one more step to do so.
void PauseThenQuit(Engine& engine) {
    engine.SetPaused(true);
    // With time stopped there is no step to wait for, so it quits at once.
    if (Time::TimeScale() <= 0.0f)
        return engine.Quit();
    // Whichever of the two callbacks gets there first quits: this one at the next fixed step, the
    // other once its own count of frames runs out.
    engine.Loop().Append(Stage::FixedUpdate, "QuitAfterStep", [&engine] { engine.Quit(); });
    // The count lives in the lambda, hence mutable. Runs 1 to 30 only count; the 31st quits.
    engine.Loop().Append(Stage::EarlyUpdate, "QuitWithoutStep", [&engine, frames = 0]() mutable {
        if (++frames > MostFramesToQuit)
            engine.Quit();
    });
}

}

AppWindow::AppWindow() = default;
AppWindow::~AppWindow() = default;

void AppWindow::Open(const std::string& title, glm::ivec2 pixels) {
    // Kept in a local until everything has worked, so a throw below destroys it and leaves native
    // as it was.
    auto opened = std::make_unique<Native>();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw Error("No usable OpenGL: there is no display ({}).", SDL_GetError());
    // SDL falls back on drivers that show nothing, and the game would run unseen.
    if (const std::string_view driver = SDL_GetCurrentVideoDriver(); driver == "offscreen" || driver == "dummy")
        throw Error("No usable OpenGL: there is no display to open a window on.");

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    opened->Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixels.x, pixels.y,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!opened->Window || !(opened->Context = SDL_GL_CreateContext(opened->Window)))
        throw Error("No usable OpenGL: version 4.3 is needed ({}).", SDL_GetError());
    // SDL may start with text input on, but Pump reads keys by scancode and handles no text
    // events.
    SDL_StopTextInput();
    native = std::move(opened);
    // Needs both the current context and native: without native it would store the flag and leave
    // the swap interval alone.
    SetMirroring(false);
}

glm::ivec2 AppWindow::Size() const {
    // The size reported while no window is open. An open one gives its drawable size, which on a
    // high-density display can exceed the size asked for in Open.
    glm::ivec2 size(1280, 720);
    if (native)
        SDL_GL_GetDrawableSize(native->Window, &size.x, &size.y);
    // Neither side is ever zero, so callers can divide by the height for an aspect ratio.
    return glm::max(size, 1);
}

void AppWindow::SetMouseCaptured(bool value) {
    captured = value;
    if (native)
        SDL_SetRelativeMouseMode(value ? SDL_TRUE : SDL_FALSE);
}

void AppWindow::ConfineMouse() {
    if (native)
        SDL_SetWindowMouseGrab(native->Window, SDL_TRUE);
}

void AppWindow::SetMirroring(bool value) {
    mirroring = value;
    // An interval of 0 makes Swap return without waiting for the monitor; 1 waits for its next
    // refresh.
    if (native)
        SDL_GL_SetSwapInterval(value ? 0 : 1);
}

void AppWindow::Pump() {
    for (SDL_Event event; native && SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT:
            // This begins the quit; the loop still delivers the events queued behind it.
            PauseThenQuit(Engine::Current());
            break;
        case SDL_WINDOWEVENT:
            if (!mirroring && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                               event.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
                Engine::Current().SetFocused(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat)
                OnKey.Emit({event.key.keysym.scancode, event.type == SDL_KEYDOWN});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL counts buttons from 1 and MouseButton from 0, in the same order: right is 3 - 1
            // = 2. Buttons past the second extra one have no enumerator and are dropped.
            if (event.button.button <= SDL_BUTTON_X2)
                OnMouseButton.Emit({static_cast<MouseButton>(event.button.button - SDL_BUTTON_LEFT),
                                    event.type == SDL_MOUSEBUTTONDOWN});
            break;
        case SDL_MOUSEMOTION:
            OnMouseMove.Emit({{event.motion.x, event.motion.y}, {event.motion.xrel, event.motion.yrel}});
            break;
        case SDL_MOUSEWHEEL:
            OnWheel.Emit(event.wheel.preciseY);
            break;
        }
    }
}

void AppWindow::Post(const KeyEvent& event) {
    if (!native)
        return;
    // Fields not set below are zero, among them key.repeat, which Pump needs to be zero to pass
    // the event on. SDL_PushEvent copies the event, so a local will do.
    SDL_Event posted{.type = static_cast<Uint32>(event.Down ? SDL_KEYDOWN : SDL_KEYUP)};
    posted.key.windowID = SDL_GetWindowID(native->Window);
    posted.key.state = event.Down ? SDL_PRESSED : SDL_RELEASED;
    posted.key.keysym.scancode = static_cast<SDL_Scancode>(event.Scancode);
    posted.key.keysym.sym = SDL_GetKeyFromScancode(posted.key.keysym.scancode);
    SDL_PushEvent(&posted);
}

void AppWindow::Post(const MouseButtonEvent& event) {
    if (!native)
        return;
    SDL_Event posted{.type = static_cast<Uint32>(event.Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP)};
    posted.button.windowID = SDL_GetWindowID(native->Window);
    // The reverse of the shift in Pump: Left, 0, is posted as SDL's 1.
    posted.button.button = static_cast<Uint8>(static_cast<int>(event.Button) + SDL_BUTTON_LEFT);
    posted.button.state = event.Down ? SDL_PRESSED : SDL_RELEASED;
    posted.button.clicks = 1;
    SDL_PushEvent(&posted);
}

void AppWindow::PostMotion(const Vector2& delta) {
    if (!native)
        return;
    SDL_Event posted{.type = SDL_MOUSEMOTION};
    posted.motion.windowID = SDL_GetWindowID(native->Window);
    // The position is where the cursor is now and does not include the delta, which travels in
    // xrel and yrel as whole pixels.
    SDL_GetMouseState(&posted.motion.x, &posted.motion.y);
    posted.motion.xrel = RoundToInt(delta.x);
    posted.motion.yrel = RoundToInt(delta.y);
    SDL_PushEvent(&posted);
}

void AppWindow::PostWheel(float notches) {
    if (!native)
        return;
    SDL_Event posted{.type = SDL_MOUSEWHEEL};
    posted.wheel.windowID = SDL_GetWindowID(native->Window);
    posted.wheel.y = RoundToInt(notches);
    // Pump reads this field, so half a notch arrives as 0.5 whatever y is rounded to.
    posted.wheel.preciseY = notches;
    posted.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&posted);
}

void AppWindow::Swap() {
    if (native)
        SDL_GL_SwapWindow(native->Window);
}

}
