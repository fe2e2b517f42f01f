/*
 * Connects the layout components to the rebuild queue and holds the sizing rules of the two
 * fitters. A changed field marks the chain, and the later rebuild calls SetLayout once for each
 * axis. AspectRatioFitter also corrects its rectangle at once when that is resized or
 * SetAspectRatio brings a new ratio.
 */
#include "engine/ui/LayoutComponents.h"

namespace vessen::inline engine {

VESSEN_REGISTER(LayoutElement);
VESSEN_REGISTER(StackLayout);
VESSEN_REGISTER(ContentSizeFitter);
VESSEN_REGISTER(AspectRatioFitter);

void LayoutComponent::OnRectResized() {
    // A resize made by the rebuild of its own chain is expected; marking for it would queue yet
    // another rebuild.
    if (!Layout::IsPlacing(OwnRect()))
        Layout::MarkForRebuild(*this);
}

void LayoutElement::Describe(TypeInfo<LayoutElement>& type) {
    type.Field("Min", &LayoutElement::min).Field("Preferred", &LayoutElement::preferred);
    type.Field("Flexible", &LayoutElement::flexible).Field("IgnoreLayout", &LayoutElement::ignoreLayout);
}

void StackLayout::Describe(TypeInfo<StackLayout>& type) {
    type.Field("IsRow", &StackLayout::isRow).Field("Padding", &StackLayout::padding);
    type.Field("ChildAlignment", &StackLayout::childAlignment).Field("Spacing", &StackLayout::spacing);
    type.Field("ExpandWidth", &StackLayout::expandWidth).Field("ExpandHeight", &StackLayout::expandHeight);
}

Stack StackLayout::AsStack() const {
    return {!isRow, padding, childAlignment, spacing, {expandWidth, expandHeight}};
}

void ContentSizeFitter::Describe(TypeInfo<ContentSizeFitter>& type) {
    type.Field("FitWidth", &ContentSizeFitter::fitWidth).Field("FitHeight", &ContentSizeFitter::fitHeight);
    type.Field("MaxSize", &ContentSizeFitter::maxSize);
}

void ContentSizeFitter::SetLayout(int axis) {
    // A preferred size of 300 with a maximum of 200 gives 200.
    if (axis == 0 ? fitWidth : fitHeight)
        OwnRect().SetSize(axis, std::min(Layout::SizesOf(OwnRect(), axis).Preferred, maxSize[axis]));
}

void AspectRatioFitter::Describe(TypeInfo<AspectRatioFitter>& type) {
    type.Field("AspectMode", &AspectRatioFitter::aspectMode).Field("AspectRatio", &AspectRatioFitter::aspectRatio);
}

void AspectRatioFitter::SetAspectRatio(float value) {
    if (std::exchange(aspectRatio, value) != value)
        Fit();
}

void AspectRatioFitter::Fit() {
    LayoutRect& rect = OwnRect();
    const bool followsParent = aspectMode == Mode::FitInParent || aspectMode == Mode::EnvelopeParent;
    // A ratio of zero or less would divide by zero or give a negative size below.
    if (fitting || !IsActiveAndEnabled() || aspectRatio <= 0.0f || (followsParent && !rect.Parent()))
        return;

    const Vector2 given = followsParent ? rect.Parent()->Size() : rect.Size();
    const bool givenIsNarrower = given.x < given.y * aspectRatio;
    // In a parent of 200 by 100 with a ratio of 1, FitInParent keeps the height and gives 100 by
    // 100, while EnvelopeParent keeps the width and gives 200 by 200.
    const bool keepsWidth =
        followsParent ? givenIsNarrower == (aspectMode == Mode::FitInParent) : aspectMode == Mode::WidthControlsHeight;
    // Each step below resizes the rectangle, which would lead back here.
    fitting = true;
    if (followsParent) {
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetAnchoredPosition({});
    }
    rect.SetSize(0, keepsWidth ? given.x : given.y * aspectRatio);
    rect.SetSize(1, keepsWidth ? given.x / aspectRatio : given.y);
    fitting = false;
}

}
