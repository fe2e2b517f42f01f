/*
 * Keeps the started tweens in one TweenList service and moves them from two hooks in the engine
 * loop, one for fixed steps and one for frames. The factory functions wrap a transform's getter
 * and setter in a value tween, and StartTween lists it at once, so settings chained on afterwards
 * change a state that is already in the list. Finishing or killing a tween only changes its state;
 * the entry itself leaves the list at the end of the next Advance. A nested tween leaves it too,
 * since its sequence moves it.
 */
#include "engine/animation/Tweens.h"

#include "engine/reflect/Guard.h"
#include "engine/system/Engine.h"
#include "engine/system/Time.h"

namespace vessen::inline engine {

namespace {

/// The running tweens, oldest first.
struct TweenList {
    std::vector<std::shared_ptr<detail::TweenState>> Running;
    std::function<bool(TweenLogType)> LogFilter;

    /// Those that a callback starts first move next time.
    void Advance(AnimationClock clock) {
        // A callback may add to Running and make it reallocate, so this goes by index up to a
        // count taken beforehand. The state being moved stays put behind its shared_ptr.
        for (size_t i = 0, count = Running.size(); i < count; ++i)
            if (Running[i]->Clock == clock && IsRunning(Running[i]))
                Advance(*Running[i]);
        std::erase_if(Running, [](const auto& tween) { return !IsRunning(tween); });
    }

    void Advance(detail::TweenState& tween) {
        try {
            tween.GoTo(tween.Elapsed + Time::DeltaTime() * tween.TimeScale);
        } catch (...) {
            // Marked as killed, a tween that threw is dropped by the erase in Advance and does not
            // throw again at every step.
            tween.Killed = true;
            if (!LogFilter || LogFilter(TweenLogType::Exception))
                LogCaught(tween.Target.Get(), "Tween");
        }
    }

    static bool IsRunning(const std::shared_ptr<detail::TweenState>& tween) {
        return !tween->Nested && Tween(tween).IsActive();
    }
};

template <class T, class Getter>
ValueTween<T> Drive(Ref<Transform> target, Getter get, void (Transform::*set)(const T&), const T& end, float duration) {
    // The lambdas go through the target without testing it; they rely on the tween ending once its
    // target is destroyed.
    return Tweens::To(
        target, [=] { return std::invoke(get, *target); }, [=](const T& value) { std::invoke(set, *target, value); },
        end, duration);
}

template <class Getter>
ValueTween<float> DriveAxis(Ref<Transform> target, Getter get, void (Transform::*set)(const Vector3&), int axis,
                            float end, float duration) {
    // The whole vector is read anew at each step, so the other two axes keep whatever else has
    // moved them.
    const auto setAxis = [=](float value) {
        Vector3 whole = std::invoke(get, *target);
        whole[axis] = value;
        std::invoke(set, *target, whole);
    };
    return Tweens::To(
        target, [=] { return std::invoke(get, *target)[axis]; }, setAxis, end, duration);
}

}

VESSEN_START_HOOK(StartTweens, StartRank::Engine) {
    engine.Loop().InsertAfter(Phase::FixedUpdateComponents, "FixedUpdateTweens",
                              [] { Service<TweenList>().Advance(AnimationClock::FixedStep); });
    engine.Loop().InsertAfter(Phase::UpdateComponents, "UpdateTweens",
                              [] { Service<TweenList>().Advance(AnimationClock::Frame); });
}

void detail::StartTween(std::shared_ptr<TweenState> state) {
    Service<TweenList>().Running.push_back(std::move(state));
}

ValueTween<Vector3> Tweens::Move(Ref<Transform> target, const Vector3& end, float duration) {
    return Drive(target, &Transform::Position, &Transform::SetPosition, end, duration);
}

ValueTween<float> Tweens::MoveY(Ref<Transform> target, float end, float duration) {
    return DriveAxis(target, &Transform::Position, &Transform::SetPosition, 1, end, duration);
}

ValueTween<Vector3> Tweens::LocalMove(Ref<Transform> target, const Vector3& end, float duration) {
    return Drive(target, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

ValueTween<Quaternion> Tweens::LocalRotate(Ref<Transform> target, const Quaternion& end, float duration) {
    return Drive(target, &Transform::LocalRotation, &Transform::SetLocalRotation, end, duration);
}

ValueTween<Vector3> Tweens::Scale(Ref<Transform> target, const Vector3& end, float duration) {
    return Drive(target, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

ValueTween<float> Tweens::ScaleZ(Ref<Transform> target, float end, float duration) {
    return DriveAxis(target, &Transform::LocalScale, &Transform::SetLocalScale, 2, end, duration);
}

ValueTween<Vector3> Tweens::BlendableScaleBy(Ref<Transform> target, const Vector3& by, float duration) {
    // Holds this tween's own share of the scale so far. Each step adds only the difference: going
    // from a share of 0.2 to 0.5 adds 0.3, whatever other tweens have added meanwhile.
    const auto added = std::make_shared<Vector3>();
    const auto add = [=](const Vector3& value) {
        target->SetLocalScale(target->LocalScale() + value - std::exchange(*added, value));
    };
    return To(
        target, [=] { return *added; }, add, by, duration);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    // The plain state shows nothing, so its duration is simply the wait before OnComplete.
    const auto state = std::make_shared<detail::TweenState>();
    state->Duration = seconds;
    detail::StartTween(state);
    return Tween(state).OnComplete(std::move(callback));
}

void Tweens::Kill(Ref<Object> target, bool complete) {
    const auto& running = Service<TweenList>().Running;
    // An empty target ends the loop at once, so tweens that have no target are not matched by it.
    // Nested ones are left to their sequence.
    for (size_t i = 0, count = running.size(); target && i < count; ++i)
        if (running[i]->Target == target && !running[i]->Nested)
            Tween(running[i]).Kill(complete);
}

void Tweens::KillAll() {
    // Only the flag is set, so no OnComplete runs from here, and the entries stay listed until the
    // next Advance.
    for (const auto& tween : Service<TweenList>().Running)
        tween->Killed = true;
}

void Tweens::SetLogFilter(std::function<bool(TweenLogType)> filter) {
    Service<TweenList>().LogFilter = std::move(filter);
}

}
