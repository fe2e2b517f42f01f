/*
 * Sends changes of settings, children, parent and size to SetDirty, which marks the group at once
 * or, while a rebuild runs, through a coroutine.
 */
#include "utilities/layout/LayoutGroupPlus.h"

namespace vessen::inline utilities {

void LayoutGroupPlus::Describe(TypeInfo<LayoutGroupPlus>& type) {
    type.Field("UpdateDisabledIfRootLayoutGroup", &LayoutGroupPlus::UpdateDisabledIfRootLayoutGroup);
    type.Field("Padding", &LayoutGroupPlus::padding).Field("ChildAlignment", &LayoutGroupPlus::childAlignment);
}

void LayoutGroupPlus::SetDirty() {
    if (!IsActiveAndEnabled())
        return;
    if (Layout::IsRebuilding())
        StartCoroutine(DelayedSetDirty());
    else
        Layout::MarkForRebuild(*this);
}

Routine LayoutGroupPlus::DelayedSetDirty() {
    co_await WaitForNextFrame();
    Layout::MarkForRebuild(*this);
}

void LayoutGroupPlus::OnParentChanged() {
    Log::Info("transform parent changed!");
    OnRectResized();
}

void LayoutGroupPlus::OnRectResized() {
    const Ref<Transform> parent = GetTransform().Parent();
    // Only the immediate parent is looked at, so a group further up does not count. With the flag
    // off, nested groups react too.
    const bool isRoot = !parent || !parent->GetComponent<ILayoutGroup>();
    if (isRoot || !UpdateDisabledIfRootLayoutGroup)
        SetDirty();
}

}
