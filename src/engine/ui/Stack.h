#pragma once

#include "engine/ui/Layout.h"

namespace vessen::inline engine {

/// How a row or a column shares out its rectangle among its children: the sums behind every such layout group.
struct Stack {
    bool IsVertical = true;
    RectOffset Padding;
    Alignment ChildAlignment = Alignment::UpperLeft;
    float Spacing = 0.0f;
    /// By axis: whether every child counts as flexible, and whether the stack sets the children's sizes.
    std::array<bool, 2> ForceExpand{true, true}, Control{true, true};

    /// What the children ask for together, with spacing and padding.
    LayoutSizes CalcAlongAxis(const LayoutRect& own, int axis) const;
    void SetChildrenAlongAxis(const LayoutRect& own, int axis) const;

private:
    bool RunsAlong(int axis) const { return IsVertical == (axis == 1); }
    float PaddingOn(int axis) const;
    float GetStartOffset(const LayoutRect& own, int axis, float requiredSpaceWithoutPadding) const;
    LayoutSizes GetChildSizes(const LayoutRect& child, int axis) const;
    /// A child whose size is its own is aligned inside the room that it gets.
    void SetChildAlongAxis(LayoutRect& child, int axis, float start, float room) const;
};

}
