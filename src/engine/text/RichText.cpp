/*
 * Turns tagged UTF-8 into a flat list of characters, each with its final look. The parser goes
 * through the text once: at a '<' it tries what stands before the next '>' as a tag, and otherwise
 * decodes one character. Most tags only change a stack of open values, and Add gives a new
 * character the innermost value of each; a sprite tag adds a character itself. Each kind of tag
 * has a stack of its own, which is why different kinds may close in any order.
 */
#include "engine/text/RichText.h"

#include <bit>
#include <charconv>

namespace vessen::inline engine {

namespace {

constexpr float SuperscriptScale = 0.6f;
constexpr float SuperscriptRise = 0.38f;  ///< ems
constexpr char32_t Replacement = U'\uFFFD';

// Takes one character off the front of a text that must not be empty. At least one byte goes even
// when the encoding is broken, so the parser's loop always ends.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    // The leading one bits of the first byte give the length: 0xE2 is 11100010, three bytes. A
    // single one bit marks a continuation byte, which cannot come first.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return Replacement;
    // For the bytes E2 82 AC the mask is 0x0F and leaves 2; six bits from each further byte make
    // it 0x82, then 0x20AC, the euro sign.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i, text.remove_prefix(1)) {
        // The byte that breaks the sequence stays in the text and is read as the start of the next
        // character.
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return Replacement;
        code = code << 6 | (text.front() & 0x3F);
    }
    return code;
}

std::string_view Unquoted(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : value;
}

std::optional<float> ParseEms(std::string_view value, float fontSize) {
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const std::string_view unit(end, value.data() + value.size());
    // At font size 20, "150%" gives 1.5, "-.5em" gives -0.5 and "10" gives 0.5. An unknown unit
    // divides by zero, and the check for a finite result then turns it down.
    const float unitsPerEm = unit == "%" ? 100.0f : unit == "em" ? 1.0f : unit.empty() ? fontSize : 0.0f;
    const float ems = number / unitsPerEm;
    return error == std::errc() && std::isfinite(ems) ? std::optional(ems) : std::nullopt;
}

/// The values of the open tags of one kind. Deeper nesting than it holds replaces the innermost.
template <class T>
class OpenTags {
public:
    /// False for an opening tag without a good value.
    bool Apply(bool closing, const std::optional<T>& value) {
        // A closing tag with nothing open is accepted and does nothing. A ninth nested value
        // overwrites the eighth, and the count stays at 8.
        if (closing)
            count -= count > 0;
        else if (value)
            values[(count = std::min(count + 1, values.size())) - 1] = *value;
        return closing || value;
    }

    std::optional<T> Innermost() const { return count ? std::optional(values[count - 1]) : std::nullopt; }

private:
    std::array<T, 8> values{};
    size_t count = 0;
};

class Parser {
public:
    Parser(float fontSize, std::vector<RichCharacter>& characters) : fontSize(fontSize), characters(characters) {}

    void Parse(std::string_view text) {
        // Carriage returns are dropped, so that a Windows line end counts as one line feed, and a
        // tab becomes one space.
        while (!text.empty()) {
            const size_t end = text.front() == '<' ? text.find('>') : std::string_view::npos;
            // When a tag is refused, only its '<' is taken as text and the rest is read again, so
            // in "a < b <i>" the later tag still works.
            if (end != std::string_view::npos && ApplyTag(text.substr(1, end - 1)))
                text.remove_prefix(end + 1);
            else if (const char32_t code = TakeCharacter(text); code != '\r')
                Add(code == '\t' ? U' ' : code);
        }
    }

private:
    bool ApplyTag(std::string_view tag) {
        const bool closing = tag.starts_with('/');
        tag.remove_prefix(closing);
        const size_t equals = closing ? std::string_view::npos : tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : Unquoted(tag.substr(equals + 1));

        if (name == "color")
            return colors.Apply(closing, Color::FromHex(value));
        if (name == "mark")
            return marks.Apply(closing, Color::FromHex(value));
        if (name == "size") {
            const std::optional<float> ems = ParseEms(value, fontSize);
            // An absent value compares as not greater than zero, so a bad size and a size of zero
            // or less are both refused.
            return sizes.Apply(closing, ems > 0.0f ? ems : std::nullopt);
        }
        if (name == "voffset")
            return rises.Apply(closing, ParseEms(value, fontSize));
        // The whole tag is compared here, not the name, so "<i=1>" is no tag and is printed.
        if (tag == "i")
            return italics.Apply(closing, true);
        if (tag == "sup")
            return superscripts.Apply(closing, true);
        // The tag is split at its first '=', so the blank belongs to the name. With an unknown
        // sprite the result is false and the tag appears as text.
        const Ref<VectorSprite> sprite = name == "sprite name" ? VectorSprite::Named(value) : nullptr;
        if (sprite)
            Add(RichCharacter::Picture, sprite);
        return static_cast<bool>(sprite);
    }

    void Add(char32_t code, Ref<VectorSprite> sprite = {}) {
        RichCharacter character{code,
                                sprite,
                                colors.Innermost(),
                                marks.Innermost().value_or(Color::Clear),
                                sizes.Innermost().value_or(1.0f),
                                rises.Innermost().value_or(0.0f),
                                italics.Innermost().has_value()};
        if (superscripts.Innermost()) {
            // The rise must use the scale from before it shrinks: at size 150% it is 0.38 * 1.5 =
            // 0.57 em, and the scale then becomes 0.9. Nested superscripts do not add up.
            character.Rise += SuperscriptRise * character.Scale;
            character.Scale *= SuperscriptScale;
        }
        characters.push_back(character);
    }

    float fontSize;
    std::vector<RichCharacter>& characters;
    OpenTags<Color> colors, marks;
    OpenTags<float> sizes, rises;
    OpenTags<bool> italics, superscripts;
};

}

void ParseRichText(std::string_view text, float fontSize, std::vector<RichCharacter>& characters) {
    characters.clear();
    Parser(fontSize, characters).Parse(text);
}

}
