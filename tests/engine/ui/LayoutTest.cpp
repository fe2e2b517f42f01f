/*
 * Checks the sizes and positions that layout components work out, and when a canvas rebuilds its
 * mesh. Anchored rectangles are read straight after a size is set, while stacked and fitted
 * heights are read after a Step. The mesh's version number tells whether it was rebuilt.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/TextBlock.h"
#include "support/EngineTest.h"

namespace vessen {
namespace {

using LayoutTest = EngineTest;

TEST_F(LayoutTest, AnchoredRectanglesFollowTheirParentsSize) {
    LoadObjects(R"({"name": "Root", "position": [5, 0, 0], "components": {"LayoutRect": {"SizeDelta": [200, 100]}},
        "children": [{"name": "Bar", "components": {"LayoutRect": {"Anchors": [0, 1, 1, 1], "Pivot": [0.5, 1], "SizeDelta": [-20, 10]}},
            "children": [{"name": "Tip", "position": [0, 0, -1], "components": {"LayoutRect": {"Anchors": [1, 0, 1, 0]}}}]}]})");
    // Bar is 200 - 20 = 180 wide and hangs from Root's top edge at y = 50. Its lower right corner,
    // where Tip is anchored, is at x = 5 + 90 = 95 and y = 50 - 10 = 40.
    EXPECT_VECTOR_NEAR(Find("Root/Bar/Tip")->GetTransform().Position(), Vector3(95, 40, -1), 1e-4f);
    Find<LayoutRect>("Root")->SetSizeDelta({400, 60});
    EXPECT_EQ(Find<LayoutRect>("Root/Bar")->Size(), Vector2(380, 10));
    EXPECT_VECTOR_NEAR(Find("Root/Bar/Tip")->GetTransform().Position(), Vector3(195, 20, -1), 1e-4f);
}

TEST_F(LayoutTest, HeightsComeFromWrappedTextAndOnlyChangesRebuildTheMesh) {
    LoadObjects(R"({"name": "List", "components": {"Canvas": {}, "LayoutRect": {"SizeDelta": [100, 0]},
                                                  "StackLayout": {"Padding": 10, "Spacing": 5}, "ContentSizeFitter": {}},
        "children": [{"name": "A", "components": {"LayoutRect": {}, "TextBlock": {"Text": "one", "FontSize": 20}}},
                     {"name": "B", "components": {"LayoutRect": {}, "TextBlock": {"Text": "two", "FontSize": 20}}}]})");
    const auto heightAfterStep = [&] {
        Step();
        return Find<LayoutRect>("List")->Size().y;
    };
    constexpr float Line = 24.0f;
    // The 25 is padding of 10 above and below plus one spacing of 5.
    EXPECT_NEAR(heightAfterStep(), 25 + 2 * Line, 1e-3f);
    Find<TextBlock>("List/A")->SetText("three words wrap");
    EXPECT_NEAR(heightAfterStep(), 25 + 4 * Line, 1e-3f);
    Find("List/B")->SetActive(false);
    // With B inactive the spacing goes too, which leaves 20 of padding and A's three lines.
    EXPECT_NEAR(heightAfterStep(), 20 + 3 * Line, 1e-3f);

    const Ref<Canvas> canvas = Find<Canvas>("List");
    const uint32_t version = canvas->CurrentMesh()->Version();
    // Neither the same text again nor a moved canvas may count as a change to the mesh.
    Find<TextBlock>("List/A")->SetText("three words wrap");
    canvas->GetTransform().SetPosition({1, 2, 3});
    Step();
    EXPECT_EQ(canvas->CurrentMesh()->Version(), version);
    Find<TextBlock>("List/A")->SetColor(Color::Red);
    EXPECT_NE(canvas->CurrentMesh()->Version(), version);
}

}
}
