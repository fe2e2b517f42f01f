#pragma once

#include "engine/math/Color.h"

namespace vessen::inline core {

/// Service<DebugGraph>(): points in named series, written as the run ends to a table that any plotter can show.
class DebugGraph {
public:
    /// Below the working folder.
    static constexpr std::string_view File = "Temp/DebugGraph.csv";

    ~DebugGraph();

    void Plot(std::string_view series, double seconds, float value, const Color& color = Color::White);
    /// Up to 1 and back, at one moment.
    void Spike(std::string_view series, double seconds, const Color& color = Color::White);

private:
    std::string table = "series,seconds,value,colour\n";
};

}
