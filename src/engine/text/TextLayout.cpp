/*
 * Measures rich text and breaks it into lines, in ems. SetText parses the text and notes one
 * advance for each character; Shorten may then rewrite both lists, which must stay the same length
 * because they share their indices. Wrap builds the lines and the total size from them. SetText
 * and Shorten forget the last wrapping but leave its lines in place, so Wrap has to follow them
 * before Lines and Size are read.
 */
#include "engine/text/TextLayout.h"

#include "engine/system/Service.h"
#include "engine/text/Font.h"

namespace vessen::inline engine {

namespace {
/// Text that is given exactly its own width must not wrap for a rounding error.
constexpr float WrapTolerance = 1e-3f;
}

void TextLayout::SetText(std::string_view text, float fontSize) {
    ParseRichText(text, fontSize, characters);
    wrappedFor.reset();
    advances.clear();
    for (const RichCharacter& character : characters) {
        // A line feed moves the pen nowhere but still gets an entry, to keep the indices of both
        // lists in step.
        const bool ends = character.Code == '\n';
        const float advance = ends ? 0.0f : character.Sprite ? SpriteAdvance : Service<Font>().Advance(character.Code);
        advances.push_back(advance * character.Scale);
    }
    MeasureNaturalWidth();
}

void TextLayout::Shorten(float width) {
    const float ellipsis = Service<Font>().Advance(Ellipsis);
    std::vector<RichCharacter> keptCharacters;
    std::vector<float> keptAdvances;
    const auto keep = [&](size_t first, size_t end) {
        keptCharacters.insert(keptCharacters.end(), characters.begin() + static_cast<ptrdiff_t>(first),
                              characters.begin() + static_cast<ptrdiff_t>(end));
        keptAdvances.insert(keptAdvances.end(), advances.begin() + static_cast<ptrdiff_t>(first),
                            advances.begin() + static_cast<ptrdiff_t>(end));
    };
    // Each round handles the text up to the next line feed, which is kept as well because it
    // separates the lines.
    for (size_t first = 0; first < characters.size();) {
        size_t end = first;
        float lineWidth = 0.0f;
        for (; end < characters.size() && characters[end].Code != '\n'; ++end)
            lineWidth += advances[end];
        if (lineWidth <= width + WrapTolerance) {
            keep(first, end);
        } else {
            // The ellipsis takes the look of the first letter that it replaces.
            size_t cut = first;
            // A letter stays if an ellipsis of its own scale still fits behind it. With four
            // letters and an ellipsis all 1 em wide and a width of 3, two letters stay. Since the
            // letters together are too wide, the loop stops at one of them, which the copy below
            // relies on.
            for (float pen = 0.0f;
                 cut < end && pen + advances[cut] + ellipsis * characters[cut].Scale <= width + WrapTolerance; ++cut)
                pen += advances[cut];
            RichCharacter dots = characters[cut];
            // Blanks before the cut go too, so that the ellipsis follows a letter directly.
            while (cut > first && characters[cut - 1].Code == ' ')
                --cut;
            keep(first, cut);
            dots.Code = Ellipsis;
            dots.Sprite = {};
            keptCharacters.push_back(dots);
            keptAdvances.push_back(ellipsis * dots.Scale);
        }
        if (end < characters.size())
            keep(end, end + 1);
        // This steps over the line feed or, after the last line, past the end of the text, which
        // ends the loop.
        first = end + 1;
    }
    characters = std::move(keptCharacters);
    advances = std::move(keptAdvances);
    wrappedFor.reset();
    MeasureNaturalWidth();
}

void TextLayout::MeasureNaturalWidth() {
    naturalWidth = 0.0f;
    float pen = 0.0f;
    for (size_t i = 0; i < characters.size(); ++i) {
        // The pen returns to zero at each line feed, so the widest line counts, blanks at its end
        // included.
        pen = characters[i].Code == '\n' ? 0.0f : pen + advances[i];
        naturalWidth = std::max(naturalWidth, pen);
    }
}

void TextLayout::Wrap(float width, float lineSpacing) {
    // An empty wrappedFor equals no pair, so the first call after SetText or Shorten does the
    // work.
    if (wrappedFor == Vector2(width, lineSpacing))
        return;
    wrappedFor = Vector2(width, lineSpacing);
    lines.clear();
    size = {};
    for (size_t first = 0; first < characters.size();) {
        const auto [end, next] = FindBreak(first, width + WrapTolerance);
        AddLine(first, end, lineSpacing);
        first = next;
    }
}

// With letters and blanks 1 em wide and a width of 5, "ab cd ef" overflows at 'e', and the last
// blank noted gives {5, 6}: the line ends behind 'd' and the next starts at 'e'.
std::pair<size_t, size_t> TextLayout::FindBreak(size_t first, float width) const {
    std::optional<std::pair<size_t, size_t>> atBlanks;
    size_t wordEnd = first;
    float pen = 0.0f;
    for (size_t i = first; i < characters.size(); ++i) {
        // The line feed belongs to neither line. One at the very end of the text starts no further
        // line, because Wrap stops there.
        if (characters[i].Code == '\n')
            return {i, i + 1};
        pen += advances[i];
        if (characters[i].Code == ' ') {
            // In a run of blanks the line's end stays at the word and the next start moves on.
            // Blanks that open a line offer no break.
            if (wordEnd > first)
                atBlanks = {wordEnd, i + 1};
        } else if (pen > width && i > first) {
            // A word too long by itself is broken before this character. The first character of a
            // line is taken however wide it is, so Wrap always moves forward.
            return atBlanks.value_or(std::pair(i, i));
        } else {
            wordEnd = i + 1;
        }
    }
    return {characters.size(), characters.size()};
}

void TextLayout::AddLine(size_t first, size_t end, float lineSpacing) {
    Line line{first, end};
    // An empty line is as tall as the line feed that ends it.
    for (size_t i = first; i < std::max(end, first + 1); ++i) {
        line.Width += advances[i];
        // Raising a character adds to the ascent and takes from the descent. A plain superscript
        // reaches 0.95 * 0.6 + 0.38 = 0.95, the same as normal text, so it does not make the line
        // taller.
        line.Ascent = std::max(line.Ascent, Font::Ascent * characters[i].Scale + characters[i].Rise);
        line.Descent = std::max(line.Descent, Font::Descent * characters[i].Scale - characters[i].Rise);
    }
    const float gap = lines.empty() ? 0.0f : (lineSpacing - 1.0f) * (line.Ascent + line.Descent);
    line.Baseline = size.y + gap + line.Ascent;
    size = {std::max(size.x, line.Width), line.Baseline + line.Descent};
    lines.push_back(line);
}

}
