/*
 * Tests the layout components by loading small trees of rectangles and comparing where the
 * children end up. LoadGroup builds a row or a column from the same four children, and PlaceOf
 * reads a child's place from the group's upper left corner. The other tests count how often a
 * layout is redone and check the fitters that scale or shape one rectangle.
 */
#include "support/EngineTest.h"
#include "utilities/layout/Fitters.h"
#include "utilities/layout/HorizontalOrVerticalLayoutGroupPlus.h"
#include "utilities/layout/LayoutEvents.h"

namespace vessen {
namespace {

class LayoutGroupsTest : public EngineTest {
protected:
    /// Two children that take part, around two that do not.
    void LoadGroup(std::string_view name, std::string_view type, std::string_view fields, float size) {
        // The minimum of 50 and preferred 100 apply when the group controls sizes, and the 40 of
        // SizeDelta when it does not.
        const auto child = [](std::string_view name, std::string_view object, std::string_view element) {
            return fmt::format(R"({{"name": "{}", {} "components": {{"LayoutRect": {{"SizeDelta": 40}},
                "LayoutElement": {{{} "Min": 50, "Preferred": 100}}}}}})",
                               name, object, element);
        };
        // The group's name also names its scene, so groups with different names can stand side by
        // side. The pivot at the upper left corner puts the origin of the children's positions
        // there.
        LoadObjects(fmt::format(R"({{"name": "{}", "children": [{}, {}, {}, {}], "components": {{"LayoutEvents": {{}},
                "LayoutRect": {{"SizeDelta": {}, "Pivot": [0, 1]}}, "{}": {{{} "Padding": 10, "Spacing": 5}}}}}})",
                                name, child("A", "", ""), child("Off", R"("active": false,)", ""),
                                child("Ignored", "", R"("IgnoreLayout": true,)"), child("B", "", ""), size, type,
                                fields),
                    name);
        Step(2);
    }

    /// From the group's upper left corner.
    static Rect PlaceOf(const std::string& path) {
        const Ref<LayoutRect> rect = Find<LayoutRect>(path);
        const Vector2 centre = rect->GetTransform().LocalPosition(), size = rect->Size();
        // Local positions are centres with y pointing up, so y is negated to measure downwards.
        return {centre.x - size.x / 2, -centre.y - size.y / 2, size.x, size.y};
    }
};

TEST_F(LayoutGroupsTest, RowsAndColumnsShareOutTheirRoom) {
    const std::string tight = R"("ChildForceExpandWidth": false, "ChildForceExpandHeight": false,)";
    // Padding leaves 280 of 300, and spacing 275. Tight children take their preferred 100, so B
    // starts at 10 + 100 + 5 = 115. Centred, the spare 75 is halved, which starts A at 47.5.
    // Expanded, each gets 137.5. At 175 only 150 remains, or 75 each, between minimum and
    // preferred. In the last case children keep 40 and sit at the right of their 137.5 wide slots:
    // 10 + 97.5 = 107.5.
    const struct {
        std::string Fields;
        float Size;
        Rect First;  ///< in a row
        float Second;
    } cases[] = {
        {tight, 300, {10, 10, 100, 100}, 115},
        {tight + R"("ChildAlignment": "MiddleCenter",)", 300, {47.5f, 100, 100, 100}, 152.5f},
        {"", 300, {10, 10, 137.5f, 280}, 152.5f},
        {tight, 175, {10, 10, 75, 100}, 90},
        {R"("ChildControlWidth": false, "ChildControlHeight": false, "ChildAlignment": "LowerRight",)",
         300,
         {107.5f, 250, 40, 40},
         250},
    };
    int number = 0;
    for (const auto& [fields, size, first, second] : cases) {
        SCOPED_TRACE(fields);
        const std::string row = fmt::format("Row{}", ++number), column = fmt::format("Column{}", number);
        LoadGroup(row, "HorizontalLayoutGroupPlus", fields, size);
        LoadGroup(column, "VerticalLayoutGroupPlus", fields, size);
        EXPECT_EQ(PlaceOf(row + "/A"), first);
        EXPECT_EQ(PlaceOf(row + "/B").x, second);
        // A column is the row with its axes swapped. That works because the alignments in the
        // cases are the same across as down.
        EXPECT_EQ(PlaceOf(column + "/A"), Rect({first.y, first.x, first.height, first.width}));
        EXPECT_EQ(PlaceOf(column + "/B").y, second);
    }
}

TEST_F(LayoutGroupsTest, PlacementsAreReplayedAndOnlyChangesCauseNewOnes) {
    LoadGroup("Row", "HorizontalLayoutGroupPlus", "", 300);
    const auto group = Find<HorizontalLayoutGroupPlus>("Row");
    std::vector<int> axes;
    group->LayoutUpdated.Subscribe(group, [&](int axis) { axes.push_back(axis); });
    // The layout was done before anyone subscribed, so these two axes are the last placement
    // played back to the newcomer.
    EXPECT_THAT(std::exchange(axes, {}), ElementsAre(0, 1));
    int resizes = 0;
    Find<LayoutEvents>("Row")->RectTransformDimensionsChange.Subscribe(group, [&](Unit) { ++resizes; });
    // Drops whatever the subscription itself may have reported, so only later changes are counted.
    resizes = 0;

    const auto rebuilds = [&](const std::function<void()>& change) {
        change();
        Step(2);
        // One rebuild reports both axes, hence the half. Emptying the list makes each call count
        // its own change only.
        return std::exchange(axes, {}).size() / 2;
    };
    // Setting the value that is already there must not cause a layout. The new spacing, the new
    // size and the explicit mark each cause exactly one.
    EXPECT_EQ(rebuilds([&] { group->SetSpacing(5); }), 0u);
    EXPECT_EQ(rebuilds([&] { group->SetSpacing(6); }), 1u);
    EXPECT_EQ(rebuilds([&] { Find<LayoutRect>("Row")->SetSize(0, 200); }), 1u);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(rebuilds([&] { LayoutEvents::MarkLayoutForRebuildRecursive(*Find<LayoutRect>("Row")); }), 1u);
}

// The frame is 400 square and Scaled is 200 by 100, so the factors are 2 and 4. Fitting inside
// takes the smaller and enveloping the larger. The fitter also moves its rectangle from 9 back to
// the centre.
TEST_F(LayoutGroupsTest, FittersScaleAndShapeTheirRectangles) {
    LoadObjects(R"({"name": "Frame", "components": {"LayoutRect": {"SizeDelta": 400}}, "children": [
        {"name": "Scaled", "components": {"LayoutRect": {"SizeDelta": [200, 100], "AnchoredPosition": 9}, "ScalingFitter": {}}},
        {"name": "Shaped", "components": {"LayoutRect": {}, "LayoutElement": {"Preferred": [20, 5]},
                                          "PreferredSizeAspectRatioFitter": {"AspectMode": "FitInParent"}}},
        {"name": "Flat", "components": {"LayoutRect": {}, "LayoutElement": {"Preferred": [20, 0]},
                                        "PreferredSizeAspectRatioFitter": {}}}]})");
    Step();
    const Ref<ScalingFitter> fitter = Find<ScalingFitter>("Frame/Scaled");
    EXPECT_EQ(fitter->GetTransform().LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(fitter->GetTransform().LocalPosition(), Vector3());
    // A mode that does not exist is refused with an exception.
    EXPECT_THROW(fitter->SetAspectMode(static_cast<ScalingFitter::Mode>(2)), Error);
    fitter->SetAspectMode(ScalingFitter::Mode::EnvelopeParent);
    // Without a parent there is nothing to fit to: the last scale stays and a warning is logged.
    fitter->GetTransform().SetParent(nullptr);
    EXPECT_EQ(fitter->GetTransform().LocalScale(), Vector3(4, 4, 1));
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("no parent")));

    // The preferred 20 by 5 is a ratio of 4, and the largest such shape in the frame is 400 by
    // 100.
    EXPECT_EQ(Find<LayoutRect>("Frame/Shaped")->Size(), Vector2(400, 100));
    // A preferred height of 0 has no finite ratio, so the fitter settles on 1000.
    EXPECT_EQ(Find<AspectRatioFitter>("Frame/Flat")->AspectRatio(), 1000.0f);
}

}
}
