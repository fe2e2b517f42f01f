#pragma once

#include "Line.h"
#include "engine/reflect/Value.h"
#include "engine/system/Files.h"

namespace vessen::inline baking {

/// Baked sounds by the hash of what they were made from, shared by all of a user's checkouts and builds.
class SoundCache {
public:
    /// The salt stands for the baker and the sound font: with another, everything is baked again.
    explicit SoundCache(std::string salt);

    /// Renders those that it does not hold, on all processors. Answers how many that were.
    size_t Fill(const std::vector<const Line*>& recipes, const Path& soundFont) const;

    Path SoundOf(const Line& recipe) const;
    /// "Seconds", and "Subtitles": SRT text by speaker.
    Value FactsOf(const Line& recipe) const;

private:
    Path FactsFile(const Line& recipe) const { return SoundOf(recipe).replace_extension(".json"); }

    std::string salt;
    Path folder;
};

}
