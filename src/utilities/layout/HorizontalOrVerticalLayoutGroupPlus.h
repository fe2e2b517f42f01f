/*
 * Holds the settings for stacking children in one direction, with a row class and a column class
 * that differ only in the isVertical flag they pass on. Setters go through SetProperty, which asks
 * for a rebuild when the value changes. SetLayout places one axis through SetChildrenAlongAxis,
 * which then emits LayoutUpdated.
 */
#pragma once

#include "engine/ui/Stack.h"
#include "utilities/layout/LayoutGroupPlus.h"
#include "utilities/layout/ReplayingSignal.h"

namespace vessen::inline utilities {

/// Places its children in a row or a column, and tells of every placement.
class HorizontalOrVerticalLayoutGroupPlus : public LayoutGroupPlus {
public:
    using Sizes = LayoutSizes;

    /// The axis that was placed.
    ReplayingSignal<int> LayoutUpdated;

    static void Describe(TypeInfo<HorizontalOrVerticalLayoutGroupPlus>& type);

    float Spacing() const { return spacing; }
    // Setting the value it already has marks nothing, as with the other setters here.
    void SetSpacing(float value) { SetProperty(spacing, value); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { SetProperty(childForceExpandWidth, value); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { SetProperty(childForceExpandHeight, value); }
    bool ControlsChildWidths() const { return childControlWidth; }
    void SetControlsChildWidths(bool value) { SetProperty(childControlWidth, value); }
    bool ControlsChildHeights() const { return childControlHeight; }
    void SetControlsChildHeights(bool value) { SetProperty(childControlHeight, value); }

    // Measures one axis without emitting LayoutUpdated.
    Sizes CalcAlongAxis(int axis, bool isVertical) const;

protected:
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    Stack AsStack(bool isVertical) const;

    float spacing = 0.0f;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = true, childControlHeight = true;
};

class HorizontalLayoutGroupPlus final : public HorizontalOrVerticalLayoutGroupPlus {
public:
    // False for both axes: the flag gives the direction of the stack, not the axis being placed.
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroupPlus final : public HorizontalOrVerticalLayoutGroupPlus {
public:
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

}
