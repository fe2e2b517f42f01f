#pragma once

#include "engine/animation/Tweens.h"
#include "utilities/tweening/TweenParameters.h"

namespace vessen::inline engine {
class CanvasGroup;
class Graphic;
class Material;
class TextStyle;
}

/// Shortcuts. What they move is also the tween's target; durations are seconds.
namespace vessen::inline utilities::TweenExtensions {

template <class T>
ValueTween<T> ApplySettings(const ValueTween<T>& tween, const TweenParameters<T>& settings) {
    tween.ChangeEndValue(settings.EndValue, settings.Duration).SetEase(settings.Easing);
    return tween;
}

template <class T>
Ref<T> KillActiveTweens(Ref<T> target, bool complete) {
    Tweens::Kill(target, complete);
    return target;
}

ValueTween<float> DOAlpha(Ref<CanvasGroup> group, float end, float duration);
ValueTween<float> DOAlpha(Ref<CanvasGroup> group, float start, float end, float duration);

/// For texts and images alike.
ValueTween<Color> DOColorLab(Ref<Graphic> graphic, const Color& end, float duration);
ValueTween<Color> DOColorLab(Ref<Graphic> graphic, const ColorTweenParameters& settings);
/// The colour of the style's outline.
ValueTween<Color> DOColorLab(Ref<TextStyle> style, const Color& end, float duration);
/// Its "_BaseColor".
ValueTween<Color> DOColorLab(Ref<Material> material, const Color& end, float duration);
/// Throws for a property that the material lacks.
ValueTween<Color> DOColorLab(Ref<Material> material, const Color& end, std::string_view property, float duration);

ValueTween<Vector3> DOScale(Ref<Transform> transform, const Vector3TweenParameters& settings);
ValueTween<Vector3> DOScale(Ref<Transform> transform, const FloatTweenParameters& settings);
ValueTween<Vector3> DOLocalScale(Ref<Transform> transform, const Vector3TweenParameters& settings);
ValueTween<Vector3> DOLocalScale(Ref<Transform> transform, const Vector3& end, float duration);
/// Uniform from its first step on, beginning at the scale's x.
ValueTween<float> DOLocalScale(Ref<Transform> transform, float end, float duration);
ValueTween<Vector3> DOBlendableScaleBy(Ref<Transform> transform, const FloatTweenParameters& settings);

/// 0 to 1 over all its loops together.
float GetProgressNoLoops(const Tween& tween);

}
