/*
 * Collects plotted points in memory as lines of comma-separated text and writes them to a file in
 * one go when the graph is destroyed.
 */
#include "core/debug/DebugGraph.h"

#include "engine/reflect/Guard.h"
#include "engine/system/Files.h"

#include <fmt/format.h>

namespace vessen::inline core {

DebugGraph::~DebugGraph() {
    Guard(nullptr, "DebugGraph", [this] { Files::Write(File, table); });
}

void DebugGraph::Plot(std::string_view series, double seconds, float value, const Color& color) {
    // Names are written unquoted, so a series name must hold no comma or line break.
    fmt::format_to(std::back_inserter(table), "{},{},{},#{}\n", series, seconds, value, color.ToHex());
}

void DebugGraph::Spike(std::string_view series, double seconds, const Color& color) {
    for (const float value : {0.0f, 1.0f, 0.0f})
        Plot(series, seconds, value, color);
}

}
