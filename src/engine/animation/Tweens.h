#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

enum class TweenLogType { Error, Assert, Warning, Log, Exception };

namespace detail {
void StartTween(std::shared_ptr<TweenState> state);
}

/// Starts tweens. Durations are seconds of game time.
namespace Tweens {

/// Moves a number, vector, colour or rotation through its getter and setter. The target may be none.
template <class T>
ValueTween<T> To(Ref<Object> target, std::type_identity_t<std::function<T()>> get,
                 std::type_identity_t<std::function<void(const T&)>> set, const T& end, float duration) {
    const auto state = std::make_shared<detail::ValueTweenState<T>>();
    state->Target = target;
    state->Get = std::move(get);
    state->Set = std::move(set);
    state->End = end;
    state->Duration = duration;
    detail::StartTween(state);
    return ValueTween<T>(state);
}

/// The transform is the target of these.
ValueTween<Vector3> Move(Ref<Transform> target, const Vector3& end, float duration);
ValueTween<float> MoveY(Ref<Transform> target, float end, float duration);
ValueTween<Vector3> LocalMove(Ref<Transform> target, const Vector3& end, float duration);
ValueTween<Quaternion> LocalRotate(Ref<Transform> target, const Quaternion& end, float duration);
ValueTween<Vector3> Scale(Ref<Transform> target, const Vector3& end, float duration);
ValueTween<float> ScaleZ(Ref<Transform> target, float end, float duration);
/// Adds to the scale, so that several can work on one transform at once.
ValueTween<Vector3> BlendableScaleBy(Ref<Transform> target, const Vector3& by, float duration);

/// Give it a target when the callback must not outlive an object.
Tween DelayedCall(float seconds, std::function<void()> callback);

void Kill(Ref<Object> target, bool complete = false);
void KillAll();

/// Decides which reports about failed tweens reach the log. An empty filter lets all through.
void SetLogFilter(std::function<bool(TweenLogType)> filter);

}

}
