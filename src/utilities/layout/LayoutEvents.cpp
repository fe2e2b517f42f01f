/*
 * Walks the rectangles breadth first from the root, in a queue that grows while it is read, and
 * marks layout controllers for a rebuild.
 */
#include "utilities/layout/LayoutEvents.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(LayoutEvents);

void LayoutEvents::MarkLayoutForRebuildRecursive(LayoutRect& root) {
    std::vector<LayoutRect*> queue{&root};
    for (size_t next = 0; next < queue.size(); ++next) {
        const LayoutRect& rect = *queue[next];
        // Index 0 is the root, whose parent is not looked at, so it may have none.
        if (rect.GetComponent<ILayoutController>() && (next == 0 || !rect.Parent()->GetComponent<ILayoutController>()))
            Layout::MarkForRebuild(rect);
        ForEachChildRect(rect, [&](LayoutRect& child) { queue.push_back(&child); });
    }
}

}
