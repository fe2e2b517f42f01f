/*
 * Turns the group's settings into a Stack, which does the measuring and placing. A new Stack is
 * built for each call, so a changed setting counts from the next one. Once an axis is placed,
 * LayoutUpdated tells its listeners.
 */
#include "utilities/layout/HorizontalOrVerticalLayoutGroupPlus.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(HorizontalLayoutGroupPlus);
VESSEN_REGISTER(VerticalLayoutGroupPlus);

void HorizontalOrVerticalLayoutGroupPlus::Describe(TypeInfo<HorizontalOrVerticalLayoutGroupPlus>& type) {
    using Group = HorizontalOrVerticalLayoutGroupPlus;
    type.Extends<LayoutGroupPlus>().Field("Spacing", &Group::spacing);
    type.Field("ChildForceExpandWidth", &Group::childForceExpandWidth);
    type.Field("ChildForceExpandHeight", &Group::childForceExpandHeight);
    type.Field("ChildControlWidth", &Group::childControlWidth).Field("ChildControlHeight", &Group::childControlHeight);
}

// The pairs are width first, then height, whichever way the stack runs.
Stack HorizontalOrVerticalLayoutGroupPlus::AsStack(bool isVertical) const {
    return {isVertical,
            Padding(),
            ChildAlignment(),
            spacing,
            {childForceExpandWidth, childForceExpandHeight},
            {childControlWidth, childControlHeight}};
}

LayoutSizes HorizontalOrVerticalLayoutGroupPlus::CalcAlongAxis(int axis, bool isVertical) const {
    return AsStack(isVertical).CalcAlongAxis(*GetComponent<LayoutRect>(), axis);
}

void HorizontalOrVerticalLayoutGroupPlus::SetChildrenAlongAxis(int axis, bool isVertical) {
    AsStack(isVertical).SetChildrenAlongAxis(*GetComponent<LayoutRect>(), axis);
    // Emitted last, so that listeners find the children already placed.
    LayoutUpdated.Emit(axis);
}

}
