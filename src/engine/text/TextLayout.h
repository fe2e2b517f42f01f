#pragma once

#include "engine/text/RichText.h"

namespace vessen::inline engine {

/// Rich text broken into lines. Every length is in ems of the text's font size. It needs no GPU.
class TextLayout {
public:
    struct Line {
        size_t First = 0, End = 0;  ///< its characters, without the blanks at which it was wrapped
        float Width = 0.0f;
        float Baseline = 0.0f;  ///< down from the text's top
        float Ascent = 0.0f, Descent = 0.0f;
    };

    /// Where a sprite is drawn from the pen, and how far it moves the pen.
    static constexpr Rect SpriteArea{0.03f, -0.22f, 1.14f, 1.14f};
    static constexpr float SpriteAdvance = 1.2f;
    static constexpr char32_t Ellipsis = U'\u2026';

    void SetText(std::string_view text, float fontSize);
    /// Breaks lines at blanks, and inside a word that is too long by itself. Repeating a call costs nothing.
    void Wrap(float width, float lineSpacing = 1.0f);
    /// Ends each line of the text that is wider than this with an ellipsis, in place of what does not fit. It edits
    /// the text, so it comes before Wrap, and SetText undoes it.
    void Shorten(float width);

    const std::vector<RichCharacter>& Characters() const { return characters; }
    float Advance(size_t character) const { return advances[character]; }
    /// That of the longest line when nothing is wrapped.
    float NaturalWidth() const { return naturalWidth; }
    /// These two are as of the last Wrap.
    const std::vector<Line>& Lines() const { return lines; }
    Vector2 Size() const { return size; }

private:
    /// Where the line that starts here ends, and where the next begins.
    std::pair<size_t, size_t> FindBreak(size_t first, float width) const;
    void AddLine(size_t first, size_t end, float lineSpacing);
    void MeasureNaturalWidth();

    std::vector<RichCharacter> characters;
    std::vector<float> advances;
    std::vector<Line> lines;
    std::optional<Vector2> wrappedFor;  ///< width and line spacing
    Vector2 size;
    float naturalWidth = 0.0f;
};

}
