#pragma once

#include "engine/animation/TweenState.h"

namespace vessen::inline engine {

/// A handle to a tween, which runs whether or not anyone keeps the handle. "engine/animation/Tweens.h" starts them.
/// Settings are chained on at the start; unless told otherwise it eases out and moves in fixed steps.
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state(std::move(state)) {}

    Tween SetEase(Ease ease) const;
    /// A curve from time 0 to time 1.
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    /// How often it plays in all, or Endless.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// The end value counts from the start value.
    Tween SetRelative() const;
    /// It ends, without completing, when the target is destroyed, and Tweens::Kill finds it by that target.
    Tween SetTarget(Ref<Object> target) const;
    Tween SetTimeScale(float scale) const;
    Tween SetClock(AnimationClock clock) const;
    Tween OnComplete(std::function<void()> callback) const;

    /// False for an empty handle, and once it has completed, been killed or lost its target.
    bool IsActive() const;
    /// Harmless for one that is not active. An endless one cannot complete.
    void Kill(bool complete = false) const;
    /// Seconds over all loops, without the delay.
    float Elapsed() const;
    float Duration() const;

protected:
    friend class Sequence;

    /// Throws for an empty handle.
    detail::TweenState& State() const;

    std::shared_ptr<detail::TweenState> state;
};

/// A tween of one value.
template <class T>
class ValueTween : public Tween {
public:
    explicit ValueTween(std::shared_ptr<detail::ValueTweenState<T>> values) : Tween(std::move(values)) {}

    ValueTween SetPlugin(std::shared_ptr<const TweenPlugin<T>> plugin) const {
        Values().Plugin = std::move(plugin);
        return *this;
    }

    ValueTween ChangeEndValue(const T& end, float duration) const {
        Values().End = end;
        Values().Duration = duration;
        return *this;
    }

    /// Starts at this value, not at the target's.
    ValueTween From(const T& start, bool setImmediately = true) const {
        Values().Start = start;
        if (setImmediately)
            Values().Show(0.0f);
        return *this;
    }

    /// Runs from the end value, which a relative one counts from the target's value, to the target's value.
    ValueTween FromEnd(bool relative = false) const {
        const T current = Values().Get();
        const T start = std::exchange(Values().End, current);
        return From(relative ? TweenPlugin<T>::Offset(current, start) : start);
    }

private:
    detail::ValueTweenState<T>& Values() const { return static_cast<detail::ValueTweenState<T>&>(State()); }
};

/// Tweens one after another or side by side. Each takes its start value when its turn comes.
/// It ends when the target of any of them is destroyed.
class Sequence : public Tween {
public:
    /// Starts an empty one; fill it at once.
    static Sequence Create();

    Sequence Append(const Tween& tween) const;
    /// Begins together with what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;

private:
    using Tween::Tween;
};

}
