#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace vessen::inline game {

namespace Profiling {

/// One measured quantity of one test, with a sample for each reading; a reading that could not be had is null.
struct Metric {
    std::string TestName;
    std::string MetricId;
    std::string MetricDisplayName;
    std::optional<std::string> Units;
    bool LowerIsBetter = true;
    std::vector<std::optional<double>> Samples;

    Metric() = default;
    Metric(std::string testName, std::string metricId, std::string displayName, std::optional<std::string> units,
           bool lowerIsBetter = true);
    Metric(std::string testName, std::string metricId, std::string displayName, std::optional<std::string> units,
           double firstSample, bool lowerIsBetter = true);

    static void Describe(TypeInfo<Metric>& type);
    void AddSample(std::optional<double> value) { Samples.push_back(value); }
};

/// A line "name : value" of the GPU profiler's report for each counter, keyed by "qualcomm_" and the cleaned name.
std::map<std::string, Metric> ParseGpuProfilerReport(std::string_view report, std::string_view testName);

}

/// What a performance test writes to its ".perf" file, in this order.
struct PerformanceTestRun {
    std::map<std::string, std::string> SystemInfo;
    Value BuildMetadata;
    std::vector<Profiling::Metric> Metrics;
    std::string SessionTimingString;
    int64_t SessionTimestamp = 0;  ///< ms since 1970
    std::map<std::string, std::string> TestScreenshots;

    static void Describe(TypeInfo<PerformanceTestRun>& type);
};

}
