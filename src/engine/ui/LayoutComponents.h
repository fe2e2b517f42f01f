#pragma once

#include "engine/ui/Stack.h"

namespace vessen::inline engine {

/// Has its object's layout rebuilt whenever it, or the size of its rectangle, changes.
class LayoutComponent : public Component, public IRectListener {
public:
    void OnFieldsChanged() override { Layout::MarkForRebuild(*this); }

protected:
    LayoutRect& OwnRect() const { return *GetComponent<LayoutRect>(); }

    void OnEnable() override { Layout::MarkForRebuild(*this); }
    void OnDisable() override { Layout::MarkForRebuild(*this); }
    void OnRectResized() override;
};

/// Overrides the sizes that its object asks for; negative ones are left alone.
class LayoutElement final : public LayoutComponent, public ILayoutElement, public ILayoutIgnorer {
public:
    static void Describe(TypeInfo<LayoutElement>& type);

    LayoutSizes Measure(int axis) const override { return {min[axis], preferred[axis], flexible[axis]}; }
    int LayoutPriority() const override { return 1; }
    bool IgnoresLayout() const override { return ignoreLayout; }
    void SetIgnoreLayout(bool value) {
        ignoreLayout = value;
        OnFieldsChanged();
    }

private:
    Vector2 min{-1.0f}, preferred{-1.0f}, flexible{-1.0f};
    bool ignoreLayout = false;
};

/// A column or a row of its children, which asks for as much room as they do.
class StackLayout final : public LayoutComponent, public ILayoutGroup, public ILayoutElement {
public:
    static void Describe(TypeInfo<StackLayout>& type);

    LayoutSizes Measure(int axis) const override { return AsStack().CalcAlongAxis(OwnRect(), axis); }
    void SetLayout(int axis) override { AsStack().SetChildrenAlongAxis(OwnRect(), axis); }

private:
    void OnChildrenChanged() override { Layout::MarkForRebuild(*this); }
    Stack AsStack() const;

    bool isRow = false;
    RectOffset padding;
    Alignment childAlignment = Alignment::UpperLeft;
    float spacing = 0.0f;
    bool expandWidth = true, expandHeight = false;
};

/// Gives its rectangle the width or the height that its object prefers.
class ContentSizeFitter final : public LayoutComponent, public ILayoutController {
public:
    static void Describe(TypeInfo<ContentSizeFitter>& type);

    void SetLayout(int axis) override;

private:
    bool fitWidth = false, fitHeight = true;
    Vector2 maxSize{Infinity};
};

/// Keeps its rectangle at a ratio of width to height.
class AspectRatioFitter : public LayoutComponent, public ILayoutController {
public:
    enum class Mode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    VESSEN_NESTED_ENUM(Mode, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent);

    static void Describe(TypeInfo<AspectRatioFitter>& type);

    float AspectRatio() const { return aspectRatio; }
    void SetAspectRatio(float value);
    void SetLayout(int) override { Fit(); }

protected:
    void OnRectResized() override { Fit(); }

private:
    void Fit();

    Mode aspectMode = Mode::WidthControlsHeight;
    float aspectRatio = 1.0f;
    bool fitting = false;
};

}
