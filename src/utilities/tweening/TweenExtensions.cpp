/*
 * Builds tweens with Tweens::To, Scale or BlendableScaleBy. Colours go through ToLab, which puts
 * in LabColorPlugin for the blending. Overloads that take settings build the plain tween first and
 * then pass it through ApplySettings, which sets the end, duration and easing on that same tween.
 */
#include "utilities/tweening/TweenExtensions.h"

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/system/Error.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextBlock.h"
#include "utilities/tweening/LabColorPlugin.h"

namespace vessen::inline utilities::TweenExtensions {

namespace {

ValueTween<Color> ToLab(Ref<Object> target, std::function<Color()> get, std::function<void(const Color&)> set,
                        const Color& end, float duration) {
    return Tweens::To(target, std::move(get), std::move(set), end, duration)
        .SetPlugin(std::make_shared<LabColorPlugin>());
}

ValueTween<Color> ToLab(Ref<Material> material, PropertyId id, const Color& end, float duration) {
    return ToLab(
        material, [=] { return material->Properties.GetColor(id, Color::White); },
        [=](const Color& color) { material->Properties.SetColor(id, color); }, end, duration);
}

// An EndValue of 2 becomes (2, 2, 2), so one number can use the vector code with the same duration
// and easing.
Vector3TweenParameters Uniform(const FloatTweenParameters& settings) {
    return {Vector3(settings.EndValue), settings.Duration, settings.Easing};
}

}

ValueTween<float> DOAlpha(Ref<CanvasGroup> group, float end, float duration) {
    return Tweens::To(
        group, [=] { return group->Alpha(); }, [=](float alpha) { group->SetAlpha(alpha); }, end, duration);
}

ValueTween<float> DOAlpha(Ref<CanvasGroup> group, float start, float end, float duration) {
    return DOAlpha(group, end, duration).From(start, false);
}

ValueTween<Color> DOColorLab(Ref<Graphic> graphic, const Color& end, float duration) {
    return ToLab(
        graphic, [=] { return graphic->GetColor(); }, [=](const Color& color) { graphic->SetColor(color); }, end,
        duration);
}

ValueTween<Color> DOColorLab(Ref<Graphic> graphic, const ColorTweenParameters& settings) {
    return ApplySettings(DOColorLab(graphic, settings.EndValue, settings.Duration), settings);
}

ValueTween<Color> DOColorLab(Ref<TextStyle> style, const Color& end, float duration) {
    const auto set = [=](const Color& color) {
        // The colour is stored before the texts are told, so they find the new one. Each write
        // goes through all text blocks found, and those with another style are left alone.
        style->OutlineColor = color;
        for (const Ref<TextBlock>& text : FindObjectsOfType<TextBlock>())
            if (text->Style() == style)
                text->OnFieldsChanged();
    };
    return ToLab(
        style, [=] { return style->OutlineColor; }, set, end, duration);
}

ValueTween<Color> DOColorLab(Ref<Material> material, const Color& end, float duration) {
    return ToLab(material, "_BaseColor", end, duration);
}

ValueTween<Color> DOColorLab(Ref<Material> material, const Color& end, std::string_view property, float duration) {
    // Checked when the tween is made, so a wrong name fails at the call and not during the
    // animation. The "_BaseColor" overload skips this check.
    if (!material->Properties.Find(property))
        throw Error("Material ( {} )has no property: {}", material->ToString(), property);
    return ToLab(material, property, end, duration);
}

ValueTween<Vector3> DOScale(Ref<Transform> transform, const Vector3TweenParameters& settings) {
    return ApplySettings(Tweens::Scale(transform, settings.EndValue, settings.Duration), settings);
}

ValueTween<Vector3> DOScale(Ref<Transform> transform, const FloatTweenParameters& settings) {
    return DOScale(transform, Uniform(settings));
}

ValueTween<Vector3> DOLocalScale(Ref<Transform> transform, const Vector3TweenParameters& settings) {
    return DOScale(transform, settings);
}

ValueTween<Vector3> DOLocalScale(Ref<Transform> transform, const Vector3& end, float duration) {
    // Leaves the easing as Tweens::Scale sets it, unlike the overload with settings.
    return Tweens::Scale(transform, end, duration);
}

ValueTween<float> DOLocalScale(Ref<Transform> transform, float end, float duration) {
    // From (1, 2, 3) to 4, half the way gives 2.5 on all three axes, as y and z are never read.
    return Tweens::To(
        transform, [=] { return transform->LocalScale().x; },
        [=](float scale) { transform->SetLocalScale(Vector3(scale)); }, end, duration);
}

ValueTween<Vector3> DOBlendableScaleBy(Ref<Transform> transform, const FloatTweenParameters& settings) {
    // Built with a zero change; ApplySettings then puts in the real one, so that call can't be
    // left out.
    return ApplySettings(Tweens::BlendableScaleBy(transform, {}, settings.Duration), Uniform(settings));
}

float GetProgressNoLoops(const Tween& tween) {
    // A tween without length counts as finished, which also avoids dividing by zero; 3 s of 4 s
    // gives 0.75.
    return tween.Duration() > 0.0f ? tween.Elapsed() / tween.Duration() : 1.0f;
}

}
