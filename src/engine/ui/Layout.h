#pragma once

#include "engine/ui/LayoutRect.h"

namespace vessen::inline engine {

/// What a rectangle asks for along one axis: 0 is horizontal, 1 vertical.
struct LayoutSizes {
    float Min = 0.0f, Preferred = 0.0f;
    float Flexible = 0.0f;  ///< its share of the room that is left over
};

/// Tells layout how large its object would like to be. Heights are asked for after widths are set.
class ILayoutElement {
public:
    /// A negative size leaves that one to the object's other elements.
    virtual LayoutSizes Measure(int axis) const = 0;
    /// The highest decides; among equals, the largest size.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

/// Sizes its own rectangle in a layout pass, before any group on the object places the children.
class ILayoutController {
public:
    virtual void SetLayout(int axis) = 0;

protected:
    ~ILayoutController() = default;
};

/// A controller that places its object's children.
class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual bool IgnoresLayout() const = 0;

protected:
    ~ILayoutIgnorer() = default;
};

/// A rebuild is a horizontal and then a vertical pass down a chain of nested controllers.
namespace Layout {

LayoutSizes SizesOf(const LayoutRect& rect, int axis);
/// The active child rectangles that take part in layout, in order.
std::vector<Ref<LayoutRect>> ChildrenOf(const LayoutRect& rect);

/// Has the component's object rebuilt, with the groups that it lies in, after this frame's updates.
void MarkForRebuild(const Component& changed);
void RebuildNow(LayoutRect& root);
/// Rebuilds what is marked. The engine calls it once a frame.
void Flush();
bool IsRebuilding();
/// Whether the rectangle belongs to the chain that is being rebuilt.
bool IsPlacing(LayoutRect& rect);

}

/// Visits the object's enabled components that are a T. The visitor may add components.
template <class T, class F>
void ForEachEnabled(const GameObject& object, const F& visit) {
    for (size_t i = 0; i < object.Components().size(); ++i)
        if (Component& component = *object.Components()[i]; component.IsActiveAndEnabled())
            if (T* match = component.As<T>())
                visit(*match);
}

/// Visits the rectangles of the direct children, active or not. The visitor may add children.
template <class F>
void ForEachChildRect(const LayoutRect& parent, const F& visit) {
    const std::vector<Ref<Transform>>& children = parent.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (const Ref<LayoutRect> child = children[i]->GetComponent<LayoutRect>())
            visit(*child);
}

}
