/*
 * Draws text and canvases into a 256 by 256 picture and checks them by colour. Each test loads
 * objects, calls Shoot to step the engine and capture the main camera's view, then asks PatchOf
 * how many pixels have a colour and what box they fill. PatchOf reads the last picture, so a
 * change shows only after another Shoot. The view is two metres wide, so a metre is 128 pixels,
 * and y counts downwards.
 */
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextBlock.h"
#include "support/EngineTest.h"

namespace vessen {
namespace {

constexpr int Side = 256;

/// The pixels of about one colour.
struct Patch {
    int Count = 0;
    // The box starts inside out, so the first matching pixel sets both corners. With no match,
    // Height gives -1 - 256 + 1 = -256.
    glm::ivec2 Low{Side}, High{-1};

    int Height() const { return High.y - Low.y + 1; }
};

/// Looks at two metres by two of the XY plane, on black.
class CanvasPictureTest : public EngineTest {
protected:
    CanvasPictureTest() : EngineTest(DisplayMode::Offscreen) {
        LoadObjects(R"({"name": "Camera", "position": [0, 0, -1],
            "components": {"Camera": {"Orthographic": true, "OrthographicSize": 1, "Background": "#000"}}})",
                    "Stage");
    }

    void Shoot() {
        Step();
        picture = Graphics::Capture(Camera::Main()->GetView(1.0f), Side, Side, &stats);
    }

    // Alpha is not compared, and blended edge pixels 0.1 or more away from the colour are left
    // out.
    Patch PatchOf(const Color& color) const {
        Patch patch;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                if (const Color off = picture.At(x, y) - color; Length(Vector3(off.r, off.g, off.b)) < 0.1f)
                    patch = {patch.Count + 1, glm::min(patch.Low, {x, y}), glm::max(patch.High, {x, y})};
        return patch;
    }

    Image picture;
    RenderStats stats;
};

TEST_F(CanvasPictureTest, RichTextShowsItsTags) {
    WriteAsset("Assets/Resources/Sprites/Flag.asset", R"({"$type": "VectorSprite", "Layers": [
        {"Box": [0, 0, 100, 100], "Fill": "#0FF"}, {"Box": [0, 0, 100, 50], "Fill": "#F0F"}]})");
    // The sup and mark tags close before the colours opened inside them, so tags have to work when
    // they overlap without nesting.
    LoadObjects(R"({"name": "Sign", "components": {"TextBlock": {"FontSize": 0.3, "Text":
        "H<color=#F00><size=200%>H</size></color><sup><color=#0F0>H</sup></color><mark=#00F><color=#FF0>∞</mark><sprite name=\"Flag\">"}}})");
    Shoot();
    const Patch plain = PatchOf(Color::White), large = PatchOf(Color::Red), raised = PatchOf(Color::Green);
    const Patch infinity = PatchOf(Color::Yellow), mark = PatchOf(Color::Blue);
    // The font size of 0.3 m is 38.4 pixels, and a capital takes about 0.7 of that.
    EXPECT_NEAR(plain.Height(), 27, 2);
    EXPECT_NEAR(large.Height(), 2 * plain.Height(), 3);
    EXPECT_NEAR(large.High.y, plain.High.y, 1);
    EXPECT_LT(plain.High.x, large.Low.x);
    EXPECT_TRUE(raised.Count > 0 && raised.High.y < plain.High.y - 10);
    EXPECT_GT(infinity.High.x - infinity.Low.x, infinity.Height() * 3 / 2) << "the empty box is taller than wide";
    EXPECT_TRUE(mark.Low.x <= infinity.Low.x && mark.High.x >= infinity.High.x && mark.Low.y < infinity.Low.y);
    EXPECT_GT(PatchOf(Color::Magenta).Count, 500);
    EXPECT_LT(PatchOf(Color::Magenta).High.y, PatchOf(Color::Cyan).Low.y);
}

TEST_F(CanvasPictureTest, AHugeLetterKeepsASharpEdge) {
    LoadObjects(R"({"name": "Sign", "components": {"TextBlock": {"FontSize": 6, "Text": "I"}}})");
    Shoot();
    EXPECT_GT(PatchOf(Color::White).Count, 50 * Side);
    // Fewer than 5 * 256 = 1280 pixels may lie between white and black, so a blurred edge fails
    // here.
    EXPECT_GT(PatchOf(Color::White).Count + PatchOf(Color::Black).Count, (Side - 5) * Side);
}

TEST_F(CanvasPictureTest, ACanvasIsOneCallThatClipsFadesAndFollowsItsChildren) {
    Shoot();
    const int emptyCalls = stats.DrawCalls;
    LoadObjects(
        R"({"name": "Board", "components": {"Canvas": {}, "LayoutRect": {"SizeDelta": 1}, "CanvasGroup": {"Clips": true}},
        "children": [{"name": "Back", "components": {"LayoutRect": {"SizeDelta": 9}, "UiImage": {"Color": "#F00"}}},
                     {"name": "Dot", "components": {"LayoutRect": {"SizeDelta": 0.5}, "UiImage": {"Color": "#0F0", "Radius": 1}}},
                     {"name": "Text", "components": {"TextBlock": {"FontSize": 0.3, "Text": "a<sprite name=\"Check\">"}}}]})");
    Shoot();
    EXPECT_EQ(stats.DrawCalls, emptyCalls + 1);
    // Back is 9 m high, but the board clips it to its own 1 m, which is 128 pixels.
    EXPECT_EQ(PatchOf(Color::Red).Height(), Side / 2);

    Find("Board/Text")->SetActive(false);
    Shoot();
    const int wholeDot = PatchOf(Color::Green).Count;
    EXPECT_NEAR(wholeDot, Pi * 32 * 32, 150);
    // This puts the dot's centre on the board's right edge, 0.5 m from the middle, so half of it
    // is clipped.
    Find("Board/Dot")->GetTransform().SetLocalPosition({0.5f, 0, 0});
    Shoot();
    EXPECT_NEAR(PatchOf(Color::Green).Count, wholeDot / 2, 40);

    Find<CanvasGroup>("Board")->SetAlpha(0.2f);
    Shoot();
    // The dot has moved off the middle, so this is Back's red at a fifth over black, measured in
    // linear light.
    EXPECT_NEAR(picture.At(Side / 2, Side / 2).ToLinear().r, 0.2f, 0.02f);
}

}
}
