/*
 * Cuts lines, numbers, times and colours out of a text by moving a cursor that the caller owns.
 * The searching steps go through MoveTo, which stops at the end of the text when nothing is found.
 * Numbers go through ParseNumber, which throws ContentError for what it cannot read; ParseColor
 * catches that and falls back to black. No state is kept between calls, so the cursor alone
 * decides what is read next.
 */
#include "game/dialogue/ParserUtils.h"

#include "engine/system/Error.h"
#include "engine/system/Log.h"

#include <charconv>
#include <cstdint>

namespace vessen::inline game {
namespace {

constexpr std::string_view Digits = "0123456789", WhiteSpace = " \t\r\n\v\f";

/// Moves to a search's result, and gives what was passed over.
std::string_view MoveTo(std::string_view text, int& cursor, size_t found) {
    // A search without a result gives npos, which the clamp turns into the end of the text. The
    // cursor must not be beyond that end, or substr throws.
    const std::string_view passed = text.substr(cursor, std::min(found, text.size()) - cursor);
    cursor += static_cast<int>(passed.size());
    return passed;
}

std::string_view TakeUntil(std::string_view text, int& cursor, std::string_view anyOf) {
    return MoveTo(text, cursor, text.find_first_of(anyOf, cursor));
}

std::string_view TakeWhile(std::string_view text, int& cursor, std::string_view anyOf) {
    return MoveTo(text, cursor, text.find_first_not_of(anyOf, cursor));
}

bool SkipOne(std::string_view text, int& cursor, std::string_view anyOf) {
    const bool isThere = cursor < std::ssize(text) && anyOf.find(text[cursor]) != anyOf.npos;
    cursor += isThere;
    return isThere;
}

template <class Number>
Number ParseNumber(std::string_view text, int base = 10) {
    Number number{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // White space may follow the number, so "12\r" gives 12. "12a", an empty text and a value too
    // large for Number throw.
    if (failure != std::errc() || !ParserUtils::TrimStart(text.substr(end - text.data())).empty())
        throw ContentError("[{}] is not a number that fits here", text);
    return number;
}

/// Channel 0 is the last pair of digits.
float ChannelFromEnd(std::string_view text, size_t channel) {
    // For "&H0000FF80" channel 0 is "80", which gives 128 / 255, and channel 1 is "FF", which
    // gives 1.
    const size_t fromEnd = 2 * (channel + 1);
    if (text.size() < fromEnd)
        throw ContentError("[{}] is too short for a colour", text);
    return ParseNumber<uint8_t>(text.substr(text.size() - fromEnd, 2), 16) / 255.0f;
}

}

bool ParserUtils::EqualsAtPosition(std::string_view text, int position, std::string_view test) {
    // The range is checked first because substr throws beyond the end. At the end itself only an
    // empty test matches.
    return position >= 0 && position <= std::ssize(text) && text.substr(position).starts_with(test);
}

void ParserUtils::SkipNewLineSymbols(std::string_view text, int& cursor) {
    TakeWhile(text, cursor, "\n");
}

void ParserUtils::SkipNewLineSymbolsOnce(std::string_view text, int& cursor) {
    SkipOne(text, cursor, "\n");
}

void ParserUtils::SkipTillNewLine(std::string_view text, int& cursor) {
    SkipTillChar(text, cursor, '\n');
    SkipNewLineSymbols(text, cursor);
}

void ParserUtils::SkipTillNumber(std::string_view text, int& cursor) {
    TakeUntil(text, cursor, Digits);
}

void ParserUtils::SkipTillChar(std::string_view text, int& cursor, char wanted) {
    TakeUntil(text, cursor, {&wanted, 1});
}

std::string ParserUtils::ParseLine(std::string_view text, int& cursor) {
    TakeWhile(text, cursor, " ");
    const std::string_view line = TakeUntil(text, cursor, "\n");
    SkipNewLineSymbolsOnce(text, cursor);
    return std::string(line);
}

std::vector<std::string> ParserUtils::ParseLines(std::string_view text, int& cursor) {
    SkipTillNewLine(text, cursor);
    std::vector<std::string> lines;
    // An empty line ends the paragraph and is consumed with it. A line of spaces counts as empty,
    // since ParseLine drops them, and so does the end of the text, which stops the loop.
    for (std::string line; !(line = ParseLine(text, cursor)).empty();)
        lines.push_back(line);
    return lines;
}

int ParserUtils::ReadNextInt(std::string_view text, int& cursor) {
    // A minus sign is passed over like any other character before the digit. Without a digit
    // ahead, ParseNumber gets an empty text and throws.
    SkipTillNumber(text, cursor);
    return ParseNumber<int>(ParseLine(text, cursor));
}

float ParserUtils::ParseTimeValue(std::string_view text, int& cursor, float millisecondsMultiplier) {
    SkipTillNumber(text, cursor);
    float seconds = 0.0f, last = 0.0f;
    for (std::string_view digits; !(digits = TakeWhile(text, cursor, Digits)).empty();) {
        // The last number is held back, as only the others are in base 60. "01:02:03,500" takes
        // seconds through 0, 1, 62 and 3723, and leaves 500 for the multiplier: with 0.001 that is
        // 3723.5.
        seconds = seconds * 60.0f + last;
        last = ParseNumber<int16_t>(digits);
        SkipOne(text, cursor, ",:");
    }
    return seconds + last * millisecondsMultiplier;
}

std::string ParserUtils::ParseLineTillChar(std::string_view text, int& cursor, char end, bool& lineEndReached) {
    const std::string_view read = TakeUntil(text, cursor, std::string{end, '\n'});
    // Must be asked before the skips below, which may consume the line break. At the end of the
    // text it is false.
    lineEndReached = EqualsAtPosition(text, cursor, "\n");
    SkipOne(text, cursor, {&end, 1});
    SkipNewLineSymbolsOnce(text, cursor);
    return std::string(read);
}

std::vector<std::string> ParserUtils::ParseLineWithBraces(std::string_view text, int& cursor, int numberOfParams) {
    std::vector<std::string> fields(1);
    for (const char character : ParseLine(text, cursor)) {
        // With three fields "a,b,c,d" becomes "a", "b" and "c,d". A line with fewer commas gives
        // fewer fields, but at least one.
        if (character == ',' && std::ssize(fields) < numberOfParams)
            fields.emplace_back();
        else
            fields.back() += character;
    }
    return fields;
}

std::string ParserUtils::ReadUntilNumber(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of(Digits)));
}

Color ParserUtils::ParseColor(std::string_view text) {
    try {
        // All four pairs are needed: six digits alone fail at channel 3 and give black.
        return {ChannelFromEnd(text, 0), ChannelFromEnd(text, 1), ChannelFromEnd(text, 2), ChannelFromEnd(text, 3)};
    } catch (const ContentError&) {
        Log::Info("Cant parse this {}", text);
        return Color::Black;
    }
}

float ParserUtils::ParseColorLastChanel(std::string_view text) {
    // Unlike ParseColor, this lets the ContentError through to the caller.
    return ChannelFromEnd(text, 0);
}

std::vector<std::string> ParserUtils::SplitAssCommandsWithBracers(std::string_view text) {
    std::vector<std::string> commands(1);
    int depth = 0;
    for (const char character : text) {
        // "\pos(1,2)\t(\fs20)" gives "", "pos(1,2)" and "t(\fs20)": the last backslash is at depth
        // 1 and stays. The first piece is what stands before the first cut, here nothing.
        depth += (character == '(') - (character == ')');
        if (character == '\\' && depth == 0)
            commands.emplace_back();
        else
            commands.back() += character;
    }
    return commands;
}

std::vector<std::string> ParserUtils::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // The separator must not be empty, since its length is what moves the search on. An empty text
    // gives one empty piece.
    for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + separator.size()))
        pieces.emplace_back(text.substr(0, at));
    pieces.emplace_back(text);
    return pieces;
}

std::string_view ParserUtils::TrimStart(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(WhiteSpace), text.size()));
}

}
