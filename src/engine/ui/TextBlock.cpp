/*
 * Lays out rich text and paints it into a rectangle. A change of text or fields marks the layout
 * as stale; Wrapped then parses the text when next asked, and wraps it to the current width on
 * every call. Measuring, bounds and painting all start from Wrapped, whose sizes are in ems and
 * are multiplied by Em to reach local units. Paint walks the placed lines several times, once for
 * each layer.
 */
#include "engine/ui/TextBlock.h"

#include "engine/ui/Painter.h"

namespace vessen::inline engine {

VESSEN_REGISTER(TextStyle);
VESSEN_REGISTER(TextBlock);

namespace {

/// Where the lines of a text lie in its object's space.
struct PlacedText {
    // Refers to the block's own layout, so this must not outlive the block or be kept across a
    // change of its text.
    const TextLayout& Layout;
    Rect Box;
    // Justification is the share of a line's spare width that goes to its left: 0, 0.5 or 1.
    float Em, Justification;

    /// Calls `visit(character, index, pen, line)`, with the pen on the line's baseline.
    template <class F>
    void ForEach(const F& visit) const {
        for (const TextLayout::Line& line : Layout.Lines()) {
            Vector2 pen(Box.x + (Box.width - line.Width * Em) * Justification, Box.Max().y - line.Baseline * Em);
            // The pen moves by the advance of the character just visited; the index goes up in the
            // same step.
            for (size_t i = line.First; i < line.End; pen.x += Layout.Advance(i++) * Em)
                visit(Layout.Characters()[i], i, pen, line);
        }
    }

    void PaintMarks(Painter& painter, float alpha) const {
        ForEach([&](const RichCharacter& character, size_t index, Vector2 pen, const TextLayout::Line& line) {
            // Reaches from the line's descent to its ascent and over the full advance, so marks on
            // neighbouring characters join into one band.
            painter.Fill(
                {pen.x, pen.y - line.Descent * Em, Layout.Advance(index) * Em, (line.Ascent + line.Descent) * Em},
                character.Mark.WithAlpha(character.Mark.a * alpha));
        });
    }

    /// The letters alone in one colour: a shadow or an outline.
    void PaintSilhouette(Painter& painter, const Color& color, const Vector2& offset, float boldness) const {
        ForEach([&](const RichCharacter& character, size_t, Vector2 pen, const TextLayout::Line&) {
            if (!character.Sprite)
                painter.Glyph(character, pen + (offset + Vector2(0, character.Rise)) * Em, Em, color, boldness);
        });
    }
};

}

void TextStyle::Describe(TypeInfo<TextStyle>& type) {
    type.Field("OutlineColor", &TextStyle::OutlineColor).Field("OutlineWidth", &TextStyle::OutlineWidth);
    type.Field("ShadowColor", &TextStyle::ShadowColor).Field("ShadowOffset", &TextStyle::ShadowOffset);
}

void TextBlock::Describe(TypeInfo<TextBlock>& type) {
    type.Extends<Graphic>().Field("Text", &TextBlock::text).Field("FontSize", &TextBlock::fontSize);
    type.Field("UnitsPerPoint", &TextBlock::unitsPerPoint).Field("LineSpacing", &TextBlock::lineSpacing);
    type.Field("Alignment", &TextBlock::alignment)
        .Field("Wrap", &TextBlock::wrap)
        .Field("Ellipsis", &TextBlock::ellipsis)
        .Field("Style", &TextBlock::style);
    type.Method("SetText", &TextBlock::Assign);
}

void TextBlock::SetText(std::string_view value) {
    // Returning here spares the parse, the repaint and the layout rebuild when the text is the
    // same.
    if (text == value)
        return;
    text = value;
    OnFieldsChanged();
}

void TextBlock::SetFontSize(float value) {
    if (std::exchange(fontSize, value) != value)
        OnFieldsChanged();
}

void TextBlock::OnFieldsChanged() {
    parsed = false;
    Repaint();
    Layout::MarkForRebuild(*this);
}

const TextLayout& TextBlock::Wrapped() const {
    const float width = LocalRect().width;
    // Shortening needs a width to shorten to, so a block without one keeps its whole text.
    const std::optional<float> shortenTo = !wrap && ellipsis && width > 0.0f ? std::optional(width) : std::nullopt;
    // The exchange comes first so that `parsed` is set whatever the second test says. A new width
    // to shorten to starts again from the whole text, so a rectangle that grows gets its letters
    // back.
    if (!std::exchange(parsed, true) || shortenedTo != shortenTo) {
        layout.SetText(text, fontSize);
        if (shortenTo)
            layout.Shorten(*shortenTo / Em());
        shortenedTo = shortenTo;
    }
    // Widths go to the layout in ems: 2 units at 0.05 an em are 40. Without wrapping or a width,
    // lines may run on without limit.
    layout.Wrap(wrap && width > 0.0f ? width / Em() : Infinity, lineSpacing);
    return layout;
}

Rect TextBlock::TextBounds() const {
    const Rect room = LocalRect();
    const Vector2 size = Wrapped().Size() * Em();
    // The vertical share is turned round because alignment counts from the top while y counts from
    // the bottom: an upper alignment gives 1, which puts all the spare height below the text.
    const Vector2 share(AlignmentOnAxis(alignment, 0), 1.0f - AlignmentOnAxis(alignment, 1));
    const Vector2 corner = room.Min() + (room.Size() - size) * share;
    return {corner.x, corner.y, size.x, size.y};
}

LayoutSizes TextBlock::Measure(int axis) const {
    // The height depends on how the text wraps at its present width, so the width must be settled
    // before the height is measured.
    return {0.0f, (axis == 0 ? Wrapped().NaturalWidth() : Wrapped().Size().y) * Em(), -1.0f};
}

void TextBlock::Paint(Painter& painter) const {
    // TextBounds wraps the same layout again to the same width, so the reference taken first still
    // matches the box.
    const PlacedText placed{Wrapped(), TextBounds(), Em(), AlignmentOnAxis(alignment, 0)};
    const float alpha = Tinted(GetColor()).a;
    const auto faded = [alpha](const Color& color) { return color.WithAlpha(color.a * alpha); };

    // Quads are added from back to front: marks, shadow, outline, then the letters and sprites.
    placed.PaintMarks(painter, alpha);
    if (style) {
        // The shadow is as bold as the outline, so that it falls from the outlined shape. A clear
        // outline adds no boldness, and its own quads are dropped by the painter for having no
        // opacity.
        const float boldness = style->OutlineColor.a > 0.0f ? style->OutlineWidth : 0.0f;
        placed.PaintSilhouette(painter, faded(style->ShadowColor), style->ShadowOffset, boldness);
        placed.PaintSilhouette(painter, faded(style->OutlineColor), {}, boldness);
    }
    placed.ForEach([&](const RichCharacter& character, size_t, Vector2 pen, const TextLayout::Line&) {
        pen.y += character.Rise * Em();
        // Sprites keep their own colours and take only the block's opacity. A character's tint
        // replaces the block's colour but fades with it.
        if (character.Sprite)
            painter.Sprite(*character.Sprite, Placed(TextLayout::SpriteArea, pen, Em() * character.Scale),
                           faded(Color::White));
        else
            painter.Glyph(character, pen, Em(), character.Tint ? faded(*character.Tint) : Tinted(GetColor()));
    });
}

}
