#pragma once

#include "engine/ui/LayoutComponents.h"

namespace vessen::inline utilities {

/// Centres its rectangle in the parent's, and scales it evenly to fit inside that or to cover it.
class ScalingFitter final : public Component, public ILayoutController, public IRectListener {
public:
    enum class Mode { FitInParent, EnvelopeParent };
    VESSEN_NESTED_ENUM(Mode, FitInParent, EnvelopeParent);

    static void Describe(TypeInfo<ScalingFitter>& type);

    Mode AspectMode() const { return aspectMode; }
    void SetAspectMode(Mode value);
    /// Fits it at once.
    void SetDirty();
    void SetLayout(int) override { SetDirty(); }

private:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { Layout::MarkForRebuild(*this); }
    void OnParentChanged() override { SetDirty(); }
    void OnRectResized() override { SetDirty(); }

    std::optional<Vector2> ParentSize() const;
    float ChooseScale(const Vector2& ratios) const;

    Mode aspectMode = Mode::FitInParent;
    Vector3 currentScale{1.0f};
};

/// Keeps its rectangle at the ratio of its preferred width to its preferred height.
class PreferredSizeAspectRatioFitter final : public AspectRatioFitter {
public:
    void SetLayout(int axis) override;

private:
    void Start() override { UpdateAspectRatio(); }
    void OnRectResized() override;

    void UpdateAspectRatio();
};

}
