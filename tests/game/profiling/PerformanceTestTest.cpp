/*
 * Runs the in-game performance test together with its command-line driver, then checks the
 * driver's output and the results file. The game only advances while the test steps it, so the
 * stepping goes on while the driver runs as a separate process. A second, plain test feeds text to
 * the GPU report parser and needs no hub.
 */
#include "core/assistants/Assistant.h"
#include "core/harness/Paths.h"
#include "engine/reflect/Value.h"
#include "engine/system/Files.h"
#include "engine/system/Process.h"
#include "game/lighting/LodController.h"
#include "game/presentation/RunningHubTest.h"
#include "game/profiling/PerformanceTestRun.h"
#include "game/profiling/VessenProfiler.h"

namespace vessen {
namespace {

class PerformanceTestTest : public RunningHubTest {
protected:
    // The hub stays closed because its settings must be on disk before the main scene loads. Each
    // test has to call OpenHub before it touches anything in the scene.
    PerformanceTestTest() : RunningHubTest(Closed{}) {}

    void OpenHub(bool testing) {
        // Open writes its default settings only when the file is missing. The file written here
        // therefore has to repeat that the game does not start from its beginning; without
        // testing, Open's default is used.
        if (testing)
            WriteSettings("VessenCoreSettings", R"({"RunPerformanceTest": true, "PlayFromBeginningOfGame": false})");
        Open();
    }
};

TEST_F(PerformanceTestTest, AsleepUnlessTheSettingsAskForIt) {
    OpenHub(false);
    EXPECT_FALSE(VessenProfiler::Instance()->GetGameObject().IsActiveSelf());
}

TEST_F(PerformanceTestTest, TheToolDrivesEachViewAndTheResultsAreWritten) {
    OpenHub(true);
    // The driver is looked for beside the running test binary, so both must be built into the same
    // folder. The link under /proc ties this test to Linux.
    const Path tool = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vessen-perf");
    Process driver({.Program = tool.string(), .Arguments = {config.DataFolder.string(), "120"}}, true);
    const Path folder = Paths::Absolute().PerformanceTests;
    // The folder appears only during the run, and iterating over a missing one throws, so its
    // existence is checked first.
    const auto written = [&] {
        return std::filesystem::exists(folder) &&
               std::ranges::any_of(std::filesystem::directory_iterator(folder),
                                   [](const auto& entry) { return entry.path().extension() == ".perf"; });
    };
    // Waiting for the driver before this would stop the game that it is driving.
    StepUntil(written, 4000);
    Step(2);
    ASSERT_TRUE(driver.Wait(5000));
    EXPECT_EQ(driver.Result().ExitCode, 0) << driver.Result().Errors;

    const std::vector<Ref<Camera>>& views = VessenProfiler::Instance()->CameraAngles();
    ASSERT_EQ(views.size(), 3u);
    // Everything before the first slash is compared, which is the text up to the absolute path of
    // the results.
    EXPECT_EQ(driver.Result().Output.substr(0, driver.Result().Output.find('/')),
              "ready Garden\nready Well\nready Balcony\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Screenshots"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "ProfilerCaptures"));

    Path file;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".perf")
            file = entry.path();
    EXPECT_THAT(driver.Result().Output, HasSubstr(file.string()));
    const Value run = Value::Parse(Files::Read(file));
    EXPECT_TRUE(run.At("TestScreenshots").IsMap() && run.At("TestScreenshots").AsMap().empty());
    const auto& metrics = run.At("Metrics").AsList();
    // Twenty metrics for each of three views, view after view: 0 to 19 are the Garden's and 40
    // starts the Balcony's. The assertion guards the fixed indices below.
    ASSERT_EQ(metrics.size(), 3u * 20u);
    EXPECT_EQ(metrics[0].At("TestName").AsText(), "Garden");
    EXPECT_EQ(metrics[0].At("MetricId").AsText(), "vertices");
    EXPECT_EQ(metrics[0].At("Samples").AsList()[0].AsDouble(), -1.0) << "no counters without a GPU";
    EXPECT_EQ(metrics[4].At("MetricId").AsText(), "delta_time");
    EXPECT_EQ(metrics[4].At("Samples").AsList().size(), 100u);
    // Null stands apart from the -1 above, which marks a counter that was not there to read.
    EXPECT_TRUE(metrics[5].At("Samples").AsList()[0].IsNull()) << "a reading that cannot be had";
    EXPECT_EQ(metrics[40].At("TestName").AsText(), "Balcony");
    EXPECT_GE(FindObjectsOfType<Assistant>().size(), 9u) << "three clones at each of three places";
    log.Take(LogLevel::Warning);
}

TEST(GpuProfilerReportTest, CountersAreNamedCleanlyAndBadLinesLogged) {
    LogCapture log;
    // Mixes line endings, a unit in brackets, a line without a colon, a value that is no number, a
    // blank line and a repeated counter. The repeat adds a second sample to the same metric,
    // giving 41.5 and 40.
    const std::string report = "GPU % Utilization : 41.5\r\nVertex Fetch Stall (%): 3\nL1 hit\nShaders Busy: fast\n\n"
                               "a:1\nb:2\nc:3\nd:4\ne:5\nGPU % Utilization : 40";
    const std::map<std::string, Profiling::Metric> metrics = Profiling::ParseGpuProfilerReport(report, "View");
    ASSERT_TRUE(metrics.contains("qualcomm_GPU%Utilization"));
    EXPECT_THAT(metrics.at("qualcomm_GPU%Utilization").Samples, ElementsAre(41.5, 40.0));
    EXPECT_TRUE(metrics.contains("qualcomm_VertexFetchStall%"));
    EXPECT_EQ(metrics.at("qualcomm_a").TestName, "View");
    // Errors come in the order of the lines, and a bad line does not stop those after it from
    // being read.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Match wasn't success for line [L1 hit]",
                                              "Couldn't parse as float [fast]", "Match wasn't success for line []"));
    EXPECT_TRUE(Profiling::ParseGpuProfilerReport("too\nshort", "View").empty());
    EXPECT_THAT(log.TakeErrors(), ElementsAre("ovrgpuprofiler failed."));
}

}
}
