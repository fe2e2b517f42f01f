#pragma once

#include "Line.h"
#include "engine/system/Files.h"

namespace vessen::inline baking {

struct LayerSource {
    Line Head;
    /// "Once", "Loop", "Ending" or "Solo".
    std::string Timing;
    /// One for each file. A recipe holds all that decides its samples and nothing else.
    std::vector<Line> Recipes;
};

struct EventSource {
    Line Head;
    std::vector<LayerSource> Layers;
};

/// Everything in Assets/Audio/*.bank, with sounds, instruments and screenplays put in where they are named.
class BankSource {
public:
    std::vector<EventSource> Events;
    std::map<std::string, Line> Parameters;

    explicit BankSource(Path checkout);

private:
    EventSource ReadEvent(const Line& head) const;
    void AddRecipes(LayerSource& layer, const std::vector<Line>& lines, const Line& event) const;
    Line Resolved(Line line, const Line& event, int depth = 0) const;

    Path checkout;
    std::map<std::string, Line> sounds, instruments, cast;
};

}
