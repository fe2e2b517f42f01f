#pragma once

#include "engine/ui/Layout.h"
#include "utilities/layout/ReplayingSignal.h"

namespace vessen::inline utilities {

/// Tells of every change of its rectangle's size.
class LayoutEvents final : public Component, public IRectListener {
public:
    ReplayingSignal<> RectTransformDimensionsChange;

    /// Marks the top of every chain of nested layout controllers on and below the root.
    static void MarkLayoutForRebuildRecursive(LayoutRect& root);

private:
    void OnRectResized() override { RectTransformDimensionsChange.Emit({}); }
};

}
