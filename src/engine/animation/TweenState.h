#pragma once

#include "engine/animation/AnimationClock.h"
#include "engine/animation/Ease.h"
#include "engine/math/Math.h"
#include "engine/reflect/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vessen::inline engine {

enum class LoopType : uint8_t { Restart, Yoyo };

/// How a tween treats its kind of value. Derive from it to blend in another way.
template <class T>
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;

    /// `current` is the target's value, for a plug-in that moves only some of it.
    virtual T Blend(const T& start, const T& end, float fraction, const T& /*current*/) const {
        if (fraction == 1.0f)
            return end;
        if constexpr (std::is_same_v<T, Quaternion>)
            return SlerpUnclamped(start, end, fraction);
        else
            return LerpUnclamped(start, end, fraction);
    }

    static T Offset(const T& value, const T& by) {
        if constexpr (std::is_same_v<T, Quaternion>)
            return value * by;
        else
            return value + by;
    }
};

namespace detail {

/// What a Tween is a handle to. On its own it only waits.
class TweenState {
public:
    Ref<Object> Target;
    float Duration = 0.0f;  ///< seconds, of one loop
    float Delay = 0.0f;     ///< seconds
    float TimeScale = 1.0f;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    Ease Easing = Ease::OutQuad;
    std::optional<Curve> EasingCurve;
    AnimationClock Clock = AnimationClock::FixedStep;
    std::function<void()> OnComplete;
    bool Relative = false;
    /// A sequence moves it, not the clock.
    bool Nested = false;
    bool Killed = false;
    double Elapsed = 0.0;  ///< seconds, the delay included

    virtual ~TweenState() = default;

    /// Seconds, with the delay and all loops.
    double FullDuration() const;
    bool IsComplete() const { return complete; }
    virtual bool LostTarget() const { return Target.WasSet() && !Target; }
    /// Shows the state so long after the beginning of the delay.
    void GoTo(double time);

protected:
    virtual void Begin() {}
    /// Seconds into a loop.
    virtual void Apply(float /*position*/) {}
    float FractionAt(float position) const;

private:
    int loop = 0;
    bool begun = false;
    bool complete = false;
};

template <class T>
class ValueTweenState final : public TweenState {
public:
    std::function<T()> Get;
    std::function<void(const T&)> Set;
    /// The target's value when the tween begins, unless given.
    std::optional<T> Start;
    T End{};
    std::shared_ptr<const TweenPlugin<T>> Plugin = std::make_shared<TweenPlugin<T>>();

    void Show(float fraction) { Set(Plugin->Blend(*Start, End, fraction, Get())); }

private:
    void Begin() override {
        if (!Start)
            Start = Get();
        if (Relative)
            End = TweenPlugin<T>::Offset(*Start, End);
    }
    void Apply(float position) override { Show(FractionAt(position)); }
};

}

}
