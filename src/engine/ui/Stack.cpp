/*
 * Shares a rectangle out among child rectangles, one axis at a time. CalcAlongAxis adds the
 * children's sizes up along the run and takes the largest across it. SetChildrenAlongAxis uses
 * those totals to give each child a room, and SetChildAlongAxis places the child in it. Both take
 * their sizes from GetChildSizes, so what is asked for and what is shared out agree.
 */
#include "engine/ui/Stack.h"

namespace vessen::inline engine {

float Stack::PaddingOn(int axis) const {
    return static_cast<float>(axis == 0 ? Padding.left + Padding.right : Padding.top + Padding.bottom);
}

float Stack::GetStartOffset(const LayoutRect& own, int axis, float requiredSpaceWithoutPadding) const {
    const float spare = own.Size()[axis] - (requiredSpaceWithoutPadding + PaddingOn(axis));
    // In 100 units, with 60 required and padding of 5 on both sides, 30 are spare, so centred
    // children start at 5 + 15 = 20.
    return static_cast<float>(axis == 0 ? Padding.left : Padding.top) + spare * AlignmentOnAxis(ChildAlignment, axis);
}

LayoutSizes Stack::GetChildSizes(const LayoutRect& child, int axis) const {
    const float ownSize = child.SizeDelta()[axis];
    // A child that is not controlled reports its size delta as both minimum and preferred size, so
    // it neither shrinks nor grows.
    LayoutSizes sizes = Control[axis] ? Layout::SizesOf(child, axis) : LayoutSizes{ownSize, ownSize, 0.0f};
    if (ForceExpand[axis])
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

void Stack::SetChildAlongAxis(LayoutRect& child, int axis, float start, float room) const {
    const float size = Control[axis] ? room : child.SizeDelta()[axis];
    // A child of 30 centred in a room of 50 starts 10 further in.
    child.SetInsetAndSize(axis, start + AlignmentOnAxis(ChildAlignment, axis) * (room - size), size);
}

LayoutSizes Stack::CalcAlongAxis(const LayoutRect& own, int axis) const {
    LayoutSizes total;
    float gap = 0.0f;
    for (const Ref<LayoutRect>& child : Layout::ChildrenOf(own)) {
        const LayoutSizes sizes = GetChildSizes(*child, axis);
        if (RunsAlong(axis))
            total = {total.Min + gap + sizes.Min, total.Preferred + gap + sizes.Preferred,
                     total.Flexible + sizes.Flexible};
        else
            total = {std::max(total.Min, sizes.Min), std::max(total.Preferred, sizes.Preferred),
                     std::max(total.Flexible, sizes.Flexible)};
        // Set only after the first child, so three children have two gaps.
        gap = Spacing;
    }
    return {total.Min + PaddingOn(axis), std::max(total.Min, total.Preferred) + PaddingOn(axis), total.Flexible};
}

void Stack::SetChildrenAlongAxis(const LayoutRect& own, int axis) const {
    const float size = own.Size()[axis], inner = size - PaddingOn(axis);
    if (!RunsAlong(axis)) {
        for (const Ref<LayoutRect>& child : Layout::ChildrenOf(own)) {
            const LayoutSizes sizes = GetChildSizes(*child, axis);
            // Across the run a child gets the inner room, but no less than its minimum, and no
            // more than its preferred size unless it is flexible.
            const float room = Clamp(inner, sizes.Min, sizes.Flexible > 0.0f ? size : sizes.Preferred);
            SetChildAlongAxis(*child, axis, GetStartOffset(own, axis, room), room);
        }
        return;
    }

    const LayoutSizes total = CalcAlongAxis(own, axis);
    const float surplus = std::max(size - total.Preferred, 0.0f);
    // A surplus of 60 between children with flexibility 1 and 2 gives them 20 and 40.
    const float perFlexible = total.Flexible > 0.0f ? surplus / total.Flexible : 0.0f;
    // Both totals include padding and spacing, so they compare with the full size. With 60 at
    // least and 100 preferred, a size of 80 puts each child halfway between its own two sizes.
    const float towardsPreferred = InverseLerp(total.Min, total.Preferred, size);
    // Flexible children use up the surplus, which leaves nothing to align. Otherwise it is left
    // out of the required space, and the alignment decides where it goes.
    float start = GetStartOffset(own, axis, total.Flexible > 0.0f ? inner : inner - surplus);
    for (const Ref<LayoutRect>& child : Layout::ChildrenOf(own)) {
        const LayoutSizes sizes = GetChildSizes(*child, axis);
        const float room = Lerp(sizes.Min, sizes.Preferred, towardsPreferred) + sizes.Flexible * perFlexible;
        SetChildAlongAxis(*child, axis, start, room);
        start += room + Spacing;
    }
}

}
