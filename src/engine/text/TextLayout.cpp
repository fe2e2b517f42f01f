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
    naturalWidth = 0.0f;
    float pen = 0.0f;
    for (const RichCharacter& character : characters) {
        const bool ends = character.Code == '\n';
        const float advance = ends ? 0.0f : character.Sprite ? SpriteAdvance : Service<Font>().Advance(character.Code);
        advances.push_back(advance * character.Scale);
        pen = ends ? 0.0f : pen + advances.back();
        naturalWidth = std::max(naturalWidth, pen);
    }
}

void TextLayout::Wrap(float width, float lineSpacing) {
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

std::pair<size_t, size_t> TextLayout::FindBreak(size_t first, float width) const {
    std::optional<std::pair<size_t, size_t>> atBlanks;
    size_t wordEnd = first;
    float pen = 0.0f;
    for (size_t i = first; i < characters.size(); ++i) {
        if (characters[i].Code == '\n')
            return {i, i + 1};
        pen += advances[i];
        if (characters[i].Code == ' ') {
            if (wordEnd > first)
                atBlanks = {wordEnd, i + 1};
        } else if (pen > width && i > first) {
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
        line.Ascent = std::max(line.Ascent, Font::Ascent * characters[i].Scale + characters[i].Rise);
        line.Descent = std::max(line.Descent, Font::Descent * characters[i].Scale - characters[i].Rise);
    }
    const float gap = lines.empty() ? 0.0f : (lineSpacing - 1.0f) * (line.Ascent + line.Descent);
    line.Baseline = size.y + gap + line.Ascent;
    size = {std::max(size.x, line.Width), line.Baseline + line.Descent};
    lines.push_back(line);
}

}
