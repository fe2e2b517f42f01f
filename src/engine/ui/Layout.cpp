/*
 * Collects the rectangles whose layout is out of date and rebuilds them in batches. MarkForRebuild
 * climbs to the top of a chain of groups and queues that one rectangle, and Flush later runs both
 * passes down from it. The queue and the current root are shared state: through the root,
 * IsPlacing can tell a resize made by the running rebuild from one made outside it.
 */
#include "engine/ui/Layout.h"

#include "engine/reflect/Guard.h"

namespace vessen::inline engine {

namespace {

struct RebuildQueue {
    std::vector<Ref<LayoutRect>> Marked, Running;
    Ref<LayoutRect> Root;
};

template <class T>
bool HasEnabled(const LayoutRect& rect) {
    bool found = false;
    ForEachEnabled<T>(rect.GetGameObject(), [&](T&) { found = true; });
    return found;
}

bool TakesPartInLayout(const LayoutRect& rect) {
    const auto ignorers = rect.GetComponents<ILayoutIgnorer>();
    // One ignorer that says no keeps the rectangle in. The check for empty is needed because
    // all_of holds for an empty list.
    return rect.GetGameObject().IsActiveInHierarchy() &&
           (ignorers.empty() || !std::ranges::all_of(ignorers, [](auto each) { return each->IgnoresLayout(); }));
}

Ref<LayoutRect> TopOfChain(Ref<LayoutRect> rect) {
    while (rect->Parent() && HasEnabled<ILayoutGroup>(*rect->Parent()))
        rect = rect->Parent();
    return rect;
}

void RunPass(LayoutRect& rect, int axis) {
    // The pass ends at a rectangle without an enabled controller, so controllers further down
    // belong to chains of their own.
    if (!HasEnabled<ILayoutController>(rect))
        return;
    for (const bool groups : {false, true})
        ForEachEnabled<Component>(rect.GetGameObject(), [&](Component& component) {
            ILayoutController* controller = component.As<ILayoutController>();
            if (controller && (component.As<ILayoutGroup>() != nullptr) == groups)
                Guard(&component, "SetLayout", [&] { controller->SetLayout(axis); });
        });
    ForEachChildRect(rect, [&](LayoutRect& child) { RunPass(child, axis); });
}

/// The size that the elements of the highest priority ask for.
struct Vote {
    float Size = 0.0f;
    int Priority = std::numeric_limits<int>::min();

    void Cast(float size, int priority) {
        // The pair compares priority first and then size: 30 at priority 1 beats 50 at priority 0,
        // while -1 is no vote at any priority.
        if (size >= 0.0f && std::pair(priority, size) > std::pair(Priority, Size))
            *this = {size, priority};
    }
};

}

LayoutSizes Layout::SizesOf(const LayoutRect& rect, int axis) {
    Vote min, preferred, flexible;
    ForEachEnabled<ILayoutElement>(rect.GetGameObject(), [&](const ILayoutElement& element) {
        const LayoutSizes sizes = element.Measure(axis);
        min.Cast(sizes.Min, element.LayoutPriority());
        preferred.Cast(sizes.Preferred, element.LayoutPriority());
        flexible.Cast(sizes.Flexible, element.LayoutPriority());
    });
    // A preferred size of 25 with a minimum of 40 becomes 40.
    return {min.Size, std::max(min.Size, preferred.Size), flexible.Size};
}

std::vector<Ref<LayoutRect>> Layout::ChildrenOf(const LayoutRect& rect) {
    std::vector<Ref<LayoutRect>> children;
    ForEachChildRect(rect, [&](LayoutRect& child) {
        if (TakesPartInLayout(child))
            children.emplace_back(child);
    });
    return children;
}

void Layout::MarkForRebuild(const Component& changed) {
    Ref<LayoutRect> root = changed.GetComponent<LayoutRect>();
    if (!root)
        return;
    root = TopOfChain(root);
    std::vector<Ref<LayoutRect>>& marked = Service<RebuildQueue>().Marked;
    if (root->GetComponent<ILayoutController>() && std::ranges::find(marked, root) == marked.end())
        marked.push_back(root);
}

void Layout::RebuildNow(LayoutRect& root) {
    // If a rebuild starts inside another, the outer root is put back afterwards, so that IsPlacing
    // answers for the right chain again.
    const Ref<LayoutRect> outer = std::exchange(Service<RebuildQueue>().Root, root);
    RunPass(root, 0);
    RunPass(root, 1);
    Service<RebuildQueue>().Root = outer;
}

void Layout::Flush() {
    // A rebuild may resize, and so mark, other chains. Controllers that never agree must not hang the frame.
    constexpr int MostRounds = 4;
    RebuildQueue& queue = Service<RebuildQueue>();
    for (int round = 0; round < MostRounds && !IsRebuilding() && !queue.Marked.empty(); ++round) {
        // Marks made during the round land in the other list and leave the loop below undisturbed.
        // What is still marked after the last round waits for the next Flush.
        queue.Running.swap(queue.Marked);
        for (const Ref<LayoutRect>& root : queue.Running)
            if (root)
                RebuildNow(*root);
        queue.Running.clear();
    }
}

bool Layout::IsRebuilding() {
    return Service<RebuildQueue>().Root.WasSet();
}

bool Layout::IsPlacing(LayoutRect& rect) {
    return TopOfChain(rect) == Service<RebuildQueue>().Root;
}

}
