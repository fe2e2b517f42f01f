/*
 * Feeds marked-up text to a layout and checks the characters, styles, lines and sizes that come
 * out. The fixture keeps one layout, so each helper that parses replaces the text of the one
 * before. Setting the text comes first, then shortening if wanted, then wrapping, after which
 * lines and size can be read. A last test rasterises the vector sprites that text can contain.
 */
#include "engine/text/TextLayout.h"

#include "support/EngineTest.h"

namespace vessen {
namespace {

class TextLayoutTest : public EngineTest {
protected:
    // The reference shows the layout's current text, so callers must finish with it before they
    // parse again.
    const std::vector<RichCharacter>& Parse(std::string_view text) {
        layout.SetText(text, 20.0f);
        return layout.Characters();
    }

    std::u32string Codes(size_t first, size_t end) const {
        std::u32string codes;
        for (size_t i = first; i < end; ++i)
            codes += layout.Characters()[i].Code;
        return codes;
    }

    float WidthOf(std::string_view text) {
        Parse(text);
        return layout.NaturalWidth();
    }

    std::vector<std::u32string> Wrapped(std::string_view text, float width) {
        Parse(text);
        layout.Wrap(width);
        std::vector<std::u32string> lines;
        // End is exclusive, one past the line's last character.
        for (const TextLayout::Line& line : layout.Lines())
            lines.push_back(Codes(line.First, line.End));
        return lines;
    }

    TextLayout layout;
};

TEST_F(TextLayoutTest, PrintsWhatIsNoTagAndSurvivesBrokenBytes) {
    // Unknown tags and bad values stay as text, while a closing tag with nothing to close
    // vanishes. A sprite takes the place of one character, U+FFFC, and a cut-off byte sequence
    // becomes one U+FFFD.
    const std::pair<const char*, std::u32string> cases[] = {
        {"<User Data>/a < b", U"<User Data>/a < b"},
        {"<color=mauve>a<size=-1>b<size=2px>", U"<color=mauve>a<size=-1>b<size=2px>"},
        {"<<i>a</i></color><i", U"<a<i"},
        {"<sprite name=\"Nothing\">", U"<sprite name=\"Nothing\">"},
        {"<sprite name=\"../Sprites/Check\">", U"<sprite name=\"../Sprites/Check\">"},
        {"3<sprite name=\"Check\">∞", U"3\uFFFC∞"},
        {"a\xE2\x88z\x80", U"a\uFFFDz\uFFFD"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Codes(0, Parse(text).size()), expected) << text;
}

TEST_F(TextLayoutTest, TagsNestAndCloseInAnyOrder) {
    const auto& styled = Parse("<color=#F00><i>a<color=#00F>b</color>c</color>d</i>e");
    ASSERT_EQ(styled.size(), 5u);
    EXPECT_EQ(styled[1].Tint, Color::Blue);
    // Closing the inner colour returns to the outer one, not to none.
    EXPECT_EQ(styled[2].Tint, Color::Red);
    EXPECT_TRUE(!styled[3].Tint && styled[3].Italic && !styled[4].Italic);

    const auto& sized = Parse("<voffset=-.5em><size=200%>a</voffset><sup>b</size></sup><size=10>c");
    // The offset is not multiplied by the size: it stays -0.5 although the letter is twice as
    // large.
    EXPECT_EQ(std::pair(sized[0].Scale, sized[0].Rise), std::pair(2.0f, -0.5f));
    EXPECT_TRUE(sized[1].Scale < 2.0f && sized[1].Rise > 0.0f);
    // A size without a percent sign is absolute: 10 against the base of 20 gives 0.5.
    EXPECT_EQ(std::pair(sized[2].Scale, sized[2].Rise), std::pair(0.5f, 0.0f));
}

TEST_F(TextLayoutTest, WrapsAtBlanksThenInsideWordsAndMakesRoomForLargeLetters) {
    const float twoWords = WidthOf("aa aa"), oneWord = WidthOf("aa");
    // Blanks at a break belong to neither line, but an empty line in the text is kept.
    EXPECT_THAT(Wrapped("aa aa  aa\n\naa", twoWords), ElementsAre(U"aa aa", U"aa", U"", U"aa"));
    EXPECT_THAT(Wrapped("aaaaa", oneWord), ElementsAre(U"aa", U"aa", U"a"));
    // Even without any width a line takes one character, or wrapping would never get on.
    EXPECT_THAT(Wrapped("aa", 0.0f), ElementsAre(U"a", U"a"));

    // The last call left two lines, so half the height is that of one.
    const float lineHeight = layout.Size().y / 2.0f;
    Wrapped("a<size=300%>a", Infinity);
    EXPECT_NEAR(layout.Size().y, 3.0f * lineHeight, 1e-4f);
    // One normal letter and one three times as wide make four, which is twice the width of "aa".
    EXPECT_NEAR(layout.Size().x, 2.0f * oneWord, 1e-4f);
}

TEST_F(TextLayoutTest, ShorteningEndsTheLinesThatRunOverWithAnEllipsisInTheirLook) {
    const float letter = WidthOf("a"), dots = WidthOf("\u2026"), width = WidthOf("aaaa");
    const auto shortened = [&](std::string_view text) {
        Parse(text);
        layout.Shorten(width);
        layout.Wrap(Infinity);
        std::vector<std::u32string> lines;
        for (const TextLayout::Line& line : layout.Lines())
            lines.push_back(Codes(line.First, line.End));
        return lines;
    };
    // As many letters as fit beside the ellipsis. The small addition keeps rounding from losing
    // one when the quotient falls just short of a whole number.
    const std::u32string cut = std::u32string(static_cast<size_t>((width - dots) / letter + 1e-3f), U'a') + U"\u2026";
    // A line that fits exactly stays whole, and the final line break starts no third line.
    EXPECT_THAT(shortened("aaaa\naaaaaaaaa\n"), ElementsAre(U"aaaa", cut));
    EXPECT_LE(layout.NaturalWidth(), width + 1e-3f);
    EXPECT_THAT(shortened("a                    a"), ElementsAre(U"a\u2026")) << "the blanks before it go";

    shortened("a<color=#F00>aaaaaaaa");
    EXPECT_EQ(layout.Characters().back().Tint, Color::Red);
    layout.SetText("aaaaaaaa", 20.0f);
    EXPECT_EQ(layout.Characters().size(), 8u) << "setting the text again undoes it";
}

TEST_F(TextLayoutTest, SpritesPaintTheirLayersInOrderAndRefuseBadPaths) {
    WriteAsset("Assets/Resources/Sprites/Ring.asset", R"({"$type": "VectorSprite", "Layers": [
        {"Box": [0, 0, 100, 50], "Fill": "#00F"},
        {"Path": "M 20 20 L 80 20 L 80 80 L 20 80 Z M 40 40 L 60 40 L 60 60 L 40 60 Z", "Fill": "#F00"}]})");
    const std::vector<Color> pixels = VectorSprite::Named("Ring")->Rasterise(10);
    const auto inRow = [&](int row) { return pixels[row * 10 + 5].ToHex(); };
    // Each pixel covers 10 units. Row 0 shows the blue box, row 2 the red above it, row 4 the box
    // through the hole, and row 5 nothing, as the box ends at 50.
    EXPECT_THAT((std::array{inRow(0), inRow(2), inRow(4), inRow(5)}),
                ElementsAre("0000FFFF", "FF0000FF", "0000FFFF", "00000000"));

    // The last point lacks its second coordinate, and loading the sprite must already refuse it.
    WriteAsset("Assets/Resources/Sprites/Bad.asset", R"({"$type": "VectorSprite", "Layers": [{"Path": "M 1 1 L 2"}]})");
    EXPECT_THROW(VectorSprite::Named("Bad"), ContentError);
}

}
}
