/*
 * Gives callers a handle on a tween's shared state. The setters are const because they change that
 * state and not the handle, so every copy of the handle sees the change, and they return a copy
 * for chaining. Using an empty handle throws, except in IsActive and Kill, which accept one.
 */
#include "engine/animation/Tween.h"

#include "engine/system/Error.h"

namespace vessen::inline engine {

Tween Tween::SetEase(Ease ease) const {
    State().Easing = ease;
    // Drops a curve set earlier, so that the named ease takes its place.
    State().EasingCurve.reset();
    return *this;
}

Tween Tween::SetEase(Curve curve) const {
    State().EasingCurve = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    State().Delay = seconds;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    // No loops counts as playing once; a negative count is endless.
    State().Loops = count == 0 ? 1 : count;
    State().Looping = type;
    return *this;
}

Tween Tween::SetRelative() const {
    State().Relative = true;
    return *this;
}

Tween Tween::SetTarget(Ref<Object> target) const {
    State().Target = target;
    return *this;
}

Tween Tween::SetTimeScale(float scale) const {
    State().TimeScale = scale;
    return *this;
}

Tween Tween::SetClock(AnimationClock clock) const {
    State().Clock = clock;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    State().OnComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return state && !state->Killed && !state->IsComplete() && !state->LostTarget();
}

void Tween::Kill(bool complete) const {
    if (!IsActive())
        return;
    const auto held = state;  // A callback may replace this handle.
    // An endless tween has no end to go to, so it is only killed.
    if (complete && held->Loops >= 0)
        held->GoTo(held->FullDuration());
    held->Killed = true;
}

float Tween::Elapsed() const {
    // The delay is not counted: with a delay of 2, 0.5 seconds in gives 0 and 2.5 gives 0.5.
    return static_cast<float>(std::max(State().Elapsed - State().Delay, 0.0));
}

float Tween::Duration() const {
    return static_cast<float>(State().FullDuration() - State().Delay);
}

detail::TweenState& Tween::State() const {
    if (!state)
        throw Error("An empty tween was used.");
    return *state;
}

}
