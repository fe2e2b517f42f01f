#include "script/Desk.h"

#include "core/travel/TeleportTool.h"
#include "core/travel/VRTeleporter.h"
#include "engine/render/Camera.h"
#include "engine/system/Service.h"
#include "engine/xr/ReachMark.h"

namespace vessen::inline script {
namespace {

/// As the window turns the view for each pixel of the mouse.
constexpr float DegreesPerPixel = 0.12f;
/// Pixels that a hand moves the mouse in a second, at most, when it turns the view.
constexpr float TurnPixelsPerSecond = 1500.0f;
constexpr float LongestHop = 5.0f;         ///< m that a person aims an arc at once
constexpr float LandingTolerance = 0.35f;  ///< m between the arc's end and where it was meant to go

AppWindow& Window() {
    return Service<AppWindow>();
}

}

void Desk::Press(Key key) const {
    Window().Post(KeyEvent{static_cast<int>(key), true});
}

void Desk::Lift(Key key) const {
    Window().Post(KeyEvent{static_cast<int>(key), false});
}

void Desk::Press(MouseButton button) const {
    Window().Post(MouseButtonEvent{button, true});
}

void Desk::Lift(MouseButton button) const {
    Window().Post(MouseButtonEvent{button, false});
}

Routine Desk::Tap(Key key) const {
    Press(key);
    co_await Wait(0.1f);
    Lift(key);
    co_await Settle();
}

Routine Desk::Walk(Key key, float seconds) const {
    if (seconds <= 0.0f)
        co_return;
    Press(key);
    co_await Wait(seconds);
    Lift(key);
    co_await Settle();
}

Routine Desk::Click(MouseButton button) const {
    Press(button);
    co_await Wait(0.15f);
    Lift(button);
    co_await Settle();
}

Routine Desk::Scroll(int notches) const {
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        Window().PostWheel(notches > 0 ? 1.0f : -1.0f);
        co_await Wait(0.05f);
    }
}

Routine Desk::Move(Vector2 pixels, float seconds) {
    const int steps = StepsFor(seconds);
    for (int step = 0; step < steps; ++step) {
        unsent += pixels / static_cast<float>(steps);
        const Vector2 whole(std::trunc(unsent.x), std::trunc(unsent.y));
        unsent -= whole;
        if (whole != Vector2())
            Window().PostMotion(whole);
        co_await WaitForFixedUpdate();
    }
}

Vector3 Desk::Eye() const {
    return Camera::Main()->GetTransform().Position();
}

Vector3 Desk::Ahead() const {
    return Camera::Main()->GetTransform().Forward();
}

Vector3 Desk::Feet() const {
    return player.Feet();
}

Routine Desk::Settle() const {
    // What is sent in one frame reaches the steps of the next, and the view follows with a little lag.
    const int sent = Time::FrameCount();
    co_await WaitUntil([sent] { return Time::FrameCount() >= sent + 2; }, "two frames to pass");
    co_await Wait(0.05f);
}

Routine Desk::LookAt(Spot target, float toleranceDegrees) {
    for (int tries = 0; tries < 12 && Angle(Ahead(), target.Now() - Eye()) > toleranceDegrees; ++tries) {
        const Vector3 from = EulerAngles(LookRotation(Ahead()));
        const Vector3 to = EulerAngles(LookRotation(target.Now() - Eye()));
        const Vector2 pixels = Vector2(DeltaAngle(from.y, to.y), DeltaAngle(from.x, to.x)) / DegreesPerPixel;
        co_await Move(pixels, std::max(0.1f, Length(pixels) / TurnPixelsPerSecond));
        co_await Settle();
    }
    Expect(Angle(Ahead(), target.Now() - Eye()) <= 4.0f * toleranceDegrees, "the dot to come onto what is looked at");
}

Routine Desk::ReachTo(Spot point) {
    constexpr float NotchDepth = 0.06f;  // m that a notch moves the ring
    const auto ring = [] { return FindObjectOfType<ReachMark>(Inactive::Include)->Ring; };
    for (int tries = 0; tries < 30; ++tries) {
        co_await Settle();
        const Ref<Transform> shown = ring();
        if (!shown->GetGameObject().IsActiveInHierarchy()) {
            co_await Scroll(1);
            continue;
        }
        const float shortBy = Distance(Eye(), point.Now()) - Distance(Eye(), shown->Position());
        if (std::abs(shortBy) < NotchDepth / 2.0f)
            co_return;
        co_await Scroll(RoundToInt(shortBy / NotchDepth));
    }
    Expect(false, "the ring to come to the point");
}

Routine Desk::Teleport(Spot floor) {
    const Ref<TeleportTool> tool = TeleportTool::Instance();
    for (int hops = FloorToInt(Distance(Feet(), floor.Now()) / LongestHop) + 1; hops > 0; --hops) {
        const Vector3 goal = Lerp(Feet(), floor.Now(), 1.0f / static_cast<float>(hops));
        const auto landing = [&]() -> std::optional<Vector3> {
            for (const Ref<VRTeleporter>& teleporter : tool->GetComponentsInChildren<VRTeleporter>())
                if (teleporter->IsDisplayActive() && teleporter->Destination())
                    return teleporter->Destination()->Position;
            return std::nullopt;
        };
        // Where the arc comes down short or long of the dot, the dot goes as far again the other way.
        Vector3 aim = goal;
        co_await LookAt(aim, 1.0f);
        Press(Key::Space);
        for (int tries = 0; tries < 4; ++tries) {
            co_await Settle();
            if (landing() && Distance(*landing(), goal) < LandingTolerance)
                break;
            if (landing()) {
                aim += goal - *landing();
            }
            co_await LookAt(aim, 1.0f);
        }
        Expect(landing() && Distance(*landing(), goal) < LandingTolerance, "the arc to come down where it is aimed");
        // Held a moment longer, as a person does to see where it comes down: a tap is no teleport.
        co_await Wait(0.3f);
        Expect(landing() && Distance(*landing(), goal) < LandingTolerance, "the arc to stay where the dot is");
        bool moved = false;
        const ScopedSubscription listener = tool->TeleportExecuted.Subscribe([&moved] { moved = true; });
        Lift(Key::Space);
        co_await WaitUntil([&moved] { return moved; }, "a teleport once Space is let go", 2.0f);
        co_await WaitUntil([tool] { return tool->RunningCoroutines().empty(); }, "the teleport's fade to end", 2.0f);
    }
}

void Desk::Reached(std::string_view stage) const {
    fmt::print("reached {} at step {} (frame {}), {:.1f} s into the game, {:.0f} s since it began\n", stage,
               Time::FixedStepCount(), Time::FrameCount(),
               static_cast<double>(Time::FixedStepCount()) * Time::FixedDeltaTime(),
               std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    std::fflush(stdout);
    player.Shot(stage);
}

}
