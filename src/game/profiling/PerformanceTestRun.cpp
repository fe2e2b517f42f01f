/*
 * Parses a GPU profiler's text report into metrics, and describes the metric and test run types
 * for reflection. The report is cut into lines, each line is split at its first colon, and the
 * value becomes a sample of the metric whose id is made from the name. A line that does not fit is
 * logged and skipped without costing the others. Until an id or a number is made from them, the
 * pieces are views into the report.
 */
#include "game/profiling/PerformanceTestRun.h"

#include "engine/system/Log.h"

#include <charconv>
#include <regex>

namespace vessen::inline game {
namespace {

std::string_view Trim(std::string_view text) {
    // The cast is needed because std::isspace is undefined for a negative char, which a byte above
    // 127 can be.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // A "\r\n" pair counts as one break; without this step it would add an empty line between
        // the two characters.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // What follows the last break is added even when empty: "a\r\nb\n" gives "a", "b" and "".
    lines.push_back(text.substr(start));
    return lines;
}

}

VESSEN_REGISTER(Profiling::Metric);
VESSEN_REGISTER(PerformanceTestRun);

Profiling::Metric::Metric(std::string testName, std::string metricId, std::string displayName,
                          std::optional<std::string> units, bool lowerIsBetter)
    : TestName(std::move(testName)), MetricId(std::move(metricId)), MetricDisplayName(std::move(displayName)),
      Units(std::move(units)), LowerIsBetter(lowerIsBetter) {}

Profiling::Metric::Metric(std::string testName, std::string metricId, std::string displayName,
                          std::optional<std::string> units, double firstSample, bool lowerIsBetter)
    : Metric(std::move(testName), std::move(metricId), std::move(displayName), std::move(units), lowerIsBetter) {
    // The constructor delegated to leaves Samples empty, so this becomes its first entry.
    Samples.push_back(firstSample);
}

void Profiling::Metric::Describe(TypeInfo<Metric>& type) {
    type.Field("TestName", &Metric::TestName)
        .Field("MetricId", &Metric::MetricId)
        .Field("MetricDisplayName", &Metric::MetricDisplayName)
        .Field("Units", &Metric::Units)
        .Field("LowerIsBetter", &Metric::LowerIsBetter)
        .Field("Samples", &Metric::Samples);
}

void PerformanceTestRun::Describe(TypeInfo<PerformanceTestRun>& type) {
    type.Field("SystemInfo", &PerformanceTestRun::SystemInfo)
        .Field("BuildMetadata", &PerformanceTestRun::BuildMetadata)
        .Field("Metrics", &PerformanceTestRun::Metrics)
        .Field("SessionTimingString", &PerformanceTestRun::SessionTimingString)
        .Field("SessionTimestamp", &PerformanceTestRun::SessionTimestamp)
        .Field("TestScreenshots", &PerformanceTestRun::TestScreenshots);
}

std::map<std::string, Profiling::Metric> Profiling::ParseGpuProfilerReport(std::string_view report,
                                                                           std::string_view testName) {
    std::map<std::string, Metric> metrics;
    const std::vector<std::string_view> lines = Lines(report);
    // A closing line break adds an empty last line to this count, so nine lines that each end in
    // one are enough to pass.
    if (lines.size() < 10) {
        Log::Error("ovrgpuprofiler failed.");
        return metrics;
    }
    static const std::regex counter(R"(([^:]*)\s*:\s*(.*))");
    for (const std::string_view line : lines) {
        std::match_results<std::string_view::const_iterator> match;
        if (!std::regex_match(line.begin(), line.end(), match, counter)) {
            Log::Error("Match wasn't success for line [{}]", line);
            continue;
        }
        std::string id = "qualcomm_";
        // Spaces and other punctuation are dropped: "GPU % Bus Busy" becomes
        // "qualcomm_GPU%BusBusy".
        for (const char c : Trim(std::string_view(match[1].first, match[1].second)))
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '%' || c == '-')
                id += c;
        const std::string_view text = Trim(std::string_view(match[2].first, match[2].second));
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number has to fill the whole text: "12.5" passes, while "12.5 ms" stops at the space
        // and is rejected, as is an empty value.
        if (error != std::errc() || end != text.data() + text.size()) {
            Log::Error("Couldn't parse as float [{}]", text);
            continue;
        }
        // A counter that comes up again keeps its first metric and gains another sample.
        metrics.try_emplace(id, std::string(testName), id, id, std::nullopt).first->second.AddSample(value);
    }
    return metrics;
}

}
