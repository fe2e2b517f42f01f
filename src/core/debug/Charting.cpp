/*
 * Keeps a process-wide list of chart channels, which each ChartLogger joins when made and leaves
 * when destroyed, and turns numbers into colours.
 */
#include "core/debug/Charting.h"

#include "utilities/numbers/LabColor.h"
#include "utilities/numbers/NumUtils.h"

#include <filesystem>

namespace vessen::inline core {
namespace {

/// Channels are constants of the files that use them, so the list belongs to the process, not to a run.
std::vector<const ChartLogger*>& Channels() {
    // Made at the latest during the first logger's constructor, so it outlives static loggers,
    // whose destructors still erase from it.
    static std::vector<const ChartLogger*> channels;
    return channels;
}

}

ChartLogger::ChartLogger(std::string tag, bool hideOrigin, std::source_location caller)
    : Tag(std::move(tag)), Filename(std::filesystem::path(caller.file_name()).stem()), HideOrigin(hideOrigin) {
    Channels().push_back(this);
}

ChartLogger::~ChartLogger() {
    std::erase(Channels(), this);
}

const std::vector<const ChartLogger*>& ChartLogger::LoggersAvailable() {
    return Channels();
}

Color Charting::UniqueColor(int32_t hashCode) {
    const auto scatter = [hashCode](int32_t factor, float low) {
        // The product is formed in 64 bits and cut to 32, so it wraps: 2 times 1231912312 gives
        // 2463824624, which becomes -1831142672 and, through abs, a fraction of about 0.853.
        const auto wrapped = static_cast<int32_t>(int64_t{hashCode} * factor);
        return NumUtils::MapUnitToRange(std::abs(static_cast<float>(wrapped)) / 2147483647.0f, low, 100.0f);
    };
    return LabColor{scatter(1231912312, 45.0f), scatter(-204012, -100.0f), scatter(192974019, -100.0f)}.ToColor();
}

}
