#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vessen::inline baking {

/// A value that moves from one number to another, written "200>800", or stays, written "200".
struct Sweep {
    float From = 0, To = 0;

    /// By equal ratios, as pitches and rates are heard. The progress is 0 to 1.
    float At(float progress) const;
};

/// A line of a bank source: words, of which the first says what it is, and name=value options.
struct Line {
    std::string Place;  ///< "File.bank:12"
    std::vector<std::string> Words;
    std::map<std::string, std::string> Options;
    /// The lines indented below it; for a "use", those of the sound that it names.
    std::vector<Line> Body;

    /// The unindented lines of a file.
    static std::vector<Line> ParseFile(std::string_view name, std::string_view text);

    [[noreturn]] void Fail(std::string_view problem) const;
    const std::string& Word(size_t index) const;
    bool Has(const std::string& option) const { return Options.contains(option); }
    std::string Text(const std::string& option, std::string_view fallback = "") const;
    float Number(const std::string& option, float fallback) const;
    /// Takes the other's options where it has none of its own.
    void Inherit(const Line& other) { Options.insert(other.Options.begin(), other.Options.end()); }

    /// These fail the line for a text that is none. A note's name stands for its frequency.
    float ToNumber(std::string_view text) const;
    Sweep ToSweep(std::string_view text) const;

    /// All that it says, and nothing of where or how it was written.
    std::string Canonical() const;
};

std::vector<std::string> Split(std::string_view text, char separator);
/// The MIDI key of "C4", "F#5" or "Bb2".
std::optional<int> KeyOfNote(std::string_view name);

}
