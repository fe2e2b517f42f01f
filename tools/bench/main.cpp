// Measures the real game under load, with no window, and prints one line of JSON.

#include "Allocations.h"
#include "Load.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "script/Rooms.h"
#include "script/Session.h"

#include <charconv>
#include <chrono>

namespace vessen {
namespace {

constexpr std::string_view Usage = "usage: vessen-bench [--clones N] [--fruit N]";
constexpr int WarmUpSteps = 720, MeasuredSteps = 2160;

/// What is asked for and what is found. Each frame is one step.
struct Bench {
    Load Wanted;
    std::vector<double> StepSeconds, PhysicsSeconds;
    int64_t Allocations = 0;

    void BeginFrame() {
        allocationsBefore = AllocationCount();
        start = std::chrono::steady_clock::now();
    }

    void EndFrame() {
        if (!start)
            return;
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - *start;
        Allocations += AllocationCount() - allocationsBefore;
        StepSeconds.push_back(taken.count());
        PhysicsSeconds.push_back(Physics::LastStepSeconds());
    }

private:
    std::optional<std::chrono::steady_clock::time_point> start;
    int64_t allocationsBefore = 0;
};

Routine Measure(Player& player, Bench* bench) {
    co_await SetUp(player, bench->Wanted);
    co_await WaitSteps(WarmUpSteps);
    FrameLoop& loop = Engine::Current().Loop();
    loop.Prepend(Stage::EarlyUpdate, "BeginMeasuring", [bench] { bench->BeginFrame(); });
    loop.InsertBefore(Phase::DrawFrame, "EndMeasuring", [bench] { bench->EndFrame(); });
    co_await WaitSteps(MeasuredSteps + 1);
    loop.Remove("EndMeasuring");
    ExpectIntact(bench->Wanted);
}

/// To the microsecond.
double PercentileMs(std::vector<double> seconds, size_t percent) {
    std::ranges::sort(seconds);
    return std::round(seconds.at(seconds.size() * percent / 100) * 1e6) / 1e3;
}

/// One eye's worth: a square picture from the player's head.
RenderStats DrawOnce() {
    constexpr int Size = 512;
    RenderStats stats;
    Graphics::Capture(Camera::Main()->GetView(1.0f), Size, Size, &stats);
    return stats;
}

void Report(const Bench& bench) {
    const RenderStats drawn = DrawOnce();
    const Value figures = Value::Map{{"clones", bench.Wanted.Clones},
                                     {"fruit", bench.Wanted.Fruit},
                                     {"step_ms_p50", PercentileMs(bench.StepSeconds, 50)},
                                     {"step_ms_p99", PercentileMs(bench.StepSeconds, 99)},
                                     {"physics_ms_p50", PercentileMs(bench.PhysicsSeconds, 50)},
                                     {"allocations_per_step", static_cast<double>(bench.Allocations) /
                                                                  static_cast<double>(bench.StepSeconds.size())},
                                     {"draw_calls", drawn.DrawCalls},
                                     {"triangles", drawn.Triangles}};
    fmt::print("{}\n", figures.ToJson());
}

Load ParseLoad(std::span<const std::string_view> words) {
    Load load;
    for (size_t i = 0; i < words.size(); i += 2) {
        const std::string_view name = words[i], value = i + 1 < words.size() ? words[i + 1] : "";
        int count = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
        if ((name != "--clones" && name != "--fruit") || error != std::errc() || end != value.data() + value.size() ||
            count < 0)
            throw Error("cannot use [{} {}]\n{}", name, value, Usage);
        (name == "--clones" ? load.Clones : load.Fruit) = count;
    }
    return load;
}

bool Run(Load load) {
    Log::SetPrintLevel(LogLevel::Warning);
    Bench bench;
    bench.Wanted = load;
    const Scenario scenario{
        .Name = "bench", .StartScene = MainScene, .Play = [&bench](Player& player) { return Measure(player, &bench); }};
    SessionOptions options;
    options.Draws = true;
    options.Hashes = false;
    options.OnPlayed = [&bench] { Report(bench); };
    const SessionResult result = Session(scenario, std::move(options)).Run();
    return result.Ok && result.Errors == 0;
}

}
}

int main(int count, char** arguments) {
    try {
        const std::vector<std::string_view> words(arguments + 1, arguments + count);
        return vessen::Run(vessen::ParseLoad(words)) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vessen-bench: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
