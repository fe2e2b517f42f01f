#pragma once

#include "engine/ui/Layout.h"

namespace vessen::inline utilities {

/// A layout group that asks for no room of its own, and works out everything anew in each pass.
class LayoutGroupPlus : public Component, public ILayoutGroup, public IRectListener {
public:
    /// While set, only a group that lies in no other reacts to a new parent or size.
    bool UpdateDisabledIfRootLayoutGroup = false;

    static void Describe(TypeInfo<LayoutGroupPlus>& type);

    const RectOffset& Padding() const { return padding; }
    void SetPadding(const RectOffset& value) { SetProperty(padding, value); }
    Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value) { SetProperty(childAlignment, value); }

    void OnFieldsChanged() override { SetDirty(); }

protected:
    /// Marks it for a rebuild: a frame later, when one is running.
    void SetDirty();

    template <class T>
    void SetProperty(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            SetDirty();
    }

private:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { Layout::MarkForRebuild(*this); }
    void OnChildrenChanged() override { SetDirty(); }
    void OnParentChanged() override;
    void OnRectResized() override;

    Routine DelayedSetDirty();

    RectOffset padding;
    Alignment childAlignment = Alignment::UpperLeft;
};

}
