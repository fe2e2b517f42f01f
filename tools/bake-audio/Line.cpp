/*
 * Parses bank text into lines of words and options, and reads numbers, sweeps and notes out of
 * them. ParseFile builds a tree two levels deep: heads, and the indented lines below them. Bad
 * content goes through Fail, which throws with the line's place, so callers get a usable value or
 * none. Split returns at least one piece, even for an empty text, which makes front and back valid
 * on its result.
 */
#include "Line.h"

#include "engine/system/Error.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace vessen::inline baking {

float Sweep::At(float progress) const {
    // 200>800 is at 400 halfway. Equal ends return early, which also keeps 0 / 0 out of an unset
    // sweep.
    return From == To ? From : From * std::pow(To / From, progress);
}

std::vector<Line> Line::ParseFile(std::string_view name, std::string_view text) {
    std::vector<Line> heads;
    int number = 0;
    for (const std::string& row : Split(text, '\n')) {
        Line line{fmt::format("{}:{}", name, ++number)};
        std::istringstream words(row);
        // Quotes must enclose the whole word: "a=b c" is one option, while a="b c" comes apart at
        // the space.
        for (std::string word; words >> std::quoted(word) && !word.starts_with('#');) {
            if (const size_t equals = word.find('='); equals != std::string::npos)
                line.Options[word.substr(0, equals)] = word.substr(equals + 1);
            else
                line.Words.push_back(word);
        }

        if (line.Words.empty()) {
            if (!line.Options.empty())
                line.Fail("options without a word before them");
        } else if (row[0] != ' ') {
            heads.push_back(line);
        } else if (heads.empty() || (line.Words[0] == "|" && heads.back().Body.empty())) {
            line.Fail("there is nothing above for this line to belong to");
        } else if (line.Words[0] == "|") {
            // The words join the line above, the bar included: "play C4" followed by "| E4"
            // becomes play, C4, |, E4.
            std::vector<std::string>& above = heads.back().Body.back().Words;
            above.insert(above.end(), line.Words.begin(), line.Words.end());
        } else {
            heads.back().Body.push_back(line);
        }
    }
    return heads;
}

void Line::Fail(std::string_view problem) const {
    throw ContentError("{}: {}.", Place, problem);
}

const std::string& Line::Word(size_t index) const {
    // ParseFile keeps no line without words, so back() has one to name.
    if (index >= Words.size())
        Fail(fmt::format("a word is missing after [{}]", Words.back()));
    return Words[index];
}

std::string Line::Text(const std::string& option, std::string_view fallback) const {
    return Has(option) ? Options.at(option) : std::string(fallback);
}

float Line::Number(const std::string& option, float fallback) const {
    return Has(option) ? ToNumber(Options.at(option)) : fallback;
}

float Line::ToNumber(std::string_view text) const {
    // Notes are tried first. C4 is key 60, nine semitones below 69, which gives 440 * 2^(-9/12),
    // about 261.6.
    if (const std::optional<int> key = KeyOfNote(text))
        return 440 * std::exp2(static_cast<float>(*key - 69) / 12);
    float number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end())
        Fail(fmt::format("[{}] is neither a number nor a note", text));
    return number;
}

Sweep Line::ToSweep(std::string_view text) const {
    const std::vector<std::string> ends = Split(text, '>');
    const Sweep sweep{ToNumber(ends.front()), ToNumber(ends.back())};
    // At divides by From and raises the ratio to a power, so neither end may be zero or negative.
    if (sweep.From <= 0 || sweep.To <= 0)
        Fail(fmt::format("[{}] must be above zero", text));
    return sweep;
}

std::string Line::Canonical() const {
    std::string text;
    for (const std::string& word : Words)
        text += word + ' ';
    // The map is sorted, so the order in which the options were written makes no difference.
    for (const auto& [name, value] : Options)
        text += name + '=' + value + ' ';
    text += '{';
    for (const Line& line : Body)
        text += line.Canonical();
    return text + '}';
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char letter : text) {
        if (letter == separator)
            pieces.emplace_back();
        else
            pieces.back() += letter;
    }
    return pieces;
}

std::optional<int> KeyOfNote(std::string_view name) {
    // A letter's place in the string is its semitone: F is at 5, so "F#5" gives 12 * 6 + 5 + 1 =
    // 78.
    const size_t semitone = name.empty() ? name.npos : std::string_view("C D EF G A B").find(name[0]);
    const bool altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
    if (semitone == name.npos || (name.size() != 2 && !altered) || !std::isdigit(name.back()))
        return {};
    return 12 * (name.back() - '0' + 1) + static_cast<int>(semitone) + (!altered ? 0 : name[1] == '#' ? 1 : -1);
}

}
