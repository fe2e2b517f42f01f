// Measures the real game under load, with no window, and prints one line of JSON.

#include "Allocations.h"
#include "BareWorld.h"
#include "Load.h"
#include "Memory.h"
#include "PlainWrite.h"
#include "core/harness/GameHarness.h"
#include "core/serialization/SaveManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/system/FrameProfile.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformTransition.h"
#include "script/Rooms.h"
#include "script/Session.h"

#include <charconv>
#include <chrono>

namespace vessen {
namespace {

constexpr std::string_view Usage =
    "usage: vessen-bench [--clones N] [--more-clones N] [--fruit N] [--soak] [--allocation-stacks]";
constexpr int WarmUpSteps = 720, MeasuredSteps = 2160;
constexpr int Saves = 5;
/// Every room but the Garden, which the bench starts in.
constexpr std::array Rooms{"Platform_Act1_Study",          "Platform_Act1_LaboratoryB",  "Platform_Act1_TrafficJam",
                           "Platform_Act1_Badgertails2",   "Platform_Act1_Laboratory",   "Platform_Act1_Frog",
                           "Platform_Act2_Fields",         "Platform_Act2_Sanctuary",    "Platform_Act2_PopPlant",
                           "Platform_Act2_SinkingFeeling", "Platform_Act2_WaterBond",    "Platform_Act2_BellBeast",
                           "Platform_Act3_FuelBeast",      "Platform_Act3_Laboratory2",  "Platform_Act3_OxygenMachine",
                           "Platform_Act3_Launch",         "Platform_Act3_WaterMedicine"};
constexpr std::string_view GardenRoom = "Platform_Act1_Garden";
/// Two game hours, in as many stays as there are room changes.
constexpr int SoakRides = 100;
constexpr float SoakSeconds = 2.0f * 3600.0f;

struct Options {
    Load Wanted;
    bool Soak = false;
    /// Of each allocation in a measured step, on stderr.
    bool AllocationStacks = false;
};

/// The times of frames in a row, each frame one step.
struct Steps {
    bool ReportsStacks = false;
    std::vector<double> StepSeconds, PhysicsSeconds;
    int64_t Allocations = 0;

    void BeginFrame() {
        allocationsBefore = AllocationCount();
        ReportAllocationStacks(ReportsStacks);
        start = std::chrono::steady_clock::now();
    }

    void EndFrame() {
        ReportAllocationStacks(false);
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

double Percentile(std::vector<double> values, size_t percent) {
    std::ranges::sort(values);
    return values.at(values.size() * percent / 100);
}

/// To the microsecond.
double PercentileMs(const std::vector<double>& seconds, size_t percent) {
    return std::round(Percentile(seconds, percent) * 1e6) / 1e3;
}

double Rounded(double value, double unit) {
    return std::round(value / unit) * unit;
}

Routine MeasureSteps(Steps* steps) {
    co_await WaitSteps(WarmUpSteps);
    FrameLoop& loop = Engine::Current().Loop();
    loop.Prepend(Stage::EarlyUpdate, "BeginMeasuring", [steps] { steps->BeginFrame(); });
    loop.InsertBefore(Phase::DrawFrame, "EndMeasuring", [steps] { steps->EndFrame(); });
    co_await WaitSteps(MeasuredSteps + 1);
    loop.Remove("EndMeasuring");
    loop.Remove("BeginMeasuring");
    // The last frame began measuring and was not ended.
    ReportAllocationStacks(false);
}

/// One eye's worth: a square picture from the player's head.
RenderStats DrawOnce() {
    constexpr int Size = 512;
    RenderStats stats;
    Graphics::Capture(Camera::Main()->GetView(1.0f), Size, Size, &stats);
    return stats;
}

/// A headset's frame: both eyes, each a square picture, 6.4 cm apart, drawn in one pass or one eye after the other.
struct StereoFrames {
    static constexpr int Repeats = 5;

    /// Two layers of 512 × 512, kept for the whole run as a headset keeps its images.
    RenderTexture* Eyes;
    /// The most in any view, one pass first.
    std::array<int, 2> DrawCalls{};
    std::array<std::vector<double>, 2> CpuSeconds;

    void Add() {
        const View head = Camera::Main()->GetView(1.0f);
        std::array<View, 2> eyes{head, head};
        eyes[0].Position -= head.Rotation * Axis::Right * 0.032f;
        eyes[1].Position += head.Rotation * Axis::Right * 0.032f;
        for (const bool onePass : {false, true}) {
            const size_t way = onePass ? 0 : 1;
            // The first draws the GPU's copies of what is new.
            Graphics::RenderEyes(eyes, *Eyes, onePass);
            for (int repeat = 0; repeat < Repeats; ++repeat) {
                // The main thread's own time: what drawing costs it, apart from the GPU's work.
                const double start = FrameProfile::ThreadCpuSeconds();
                const RenderStats stats = Graphics::RenderEyes(eyes, *Eyes, onePass);
                CpuSeconds[way].push_back(FrameProfile::ThreadCpuSeconds() - start);
                DrawCalls[way] = std::max(DrawCalls[way], stats.DrawCalls);
            }
            // Waits for the GPU, so that none of this way's work falls into the other's time.
            Graphics::Read(*Eyes);
        }
    }

    void Report(Value& figures) const {
        figures.Set("stereo_draw_calls", Value::List{DrawCalls[0], DrawCalls[1]});
        figures.Set("stereo_cpu_ms", Value::List{PercentileMs(CpuSeconds[0], 50), PercentileMs(CpuSeconds[1], 50)});
    }
};

/// The most that one eye draws in any of the views, and what a headset's frame costs in them.
struct Drawn {
    int DrawCalls = 0;
    int64_t Triangles = 0;
    StereoFrames Stereo;

    explicit Drawn(RenderTexture* eyes) : Stereo{eyes} {}

    void Add(const RenderStats& stats) {
        DrawCalls = std::max(DrawCalls, stats.DrawCalls);
        Triangles = std::max(Triangles, stats.Triangles);
        Stereo.Add();
    }
};

/// The longest frames of rides, in ms to the microsecond: by the clock, and by the main thread's own time on the
/// processor, which a busy machine's preemptions leave out.
struct RideFrames {
    double WallMs = 0.0, CpuMs = 0.0;

    void Add(const RideFrames& more) {
        WallMs = std::max(WallMs, more.WallMs);
        CpuMs = std::max(CpuMs, more.CpuMs);
    }
    void Report(Value& figures, std::string_view prefix = "") const {
        figures.Set(fmt::format("{}ride_frame_ms_max", prefix), WallMs);
        figures.Set(fmt::format("{}ride_frame_cpu_ms_max", prefix), CpuMs);
    }
};

/// The whole of every frame while it lives, from the start of one frame to the start of the next: loading, stepping,
/// drawing and the script alike.
class FrameTimes {
public:
    FrameTimes() {
        Engine::Current().Loop().Prepend(Stage::EarlyUpdate, Hook, [this] { Tick(); });
    }
    ~FrameTimes() { Engine::Current().Loop().Remove(Hook); }
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    RideFrames Longest() const { return {std::round(longest * 1e6) / 1e3, std::round(longestCpu * 1e6) / 1e3}; }

private:
    static constexpr std::string_view Hook = "TimeFrames";

    void Tick() {
        const auto now = std::chrono::steady_clock::now();
        const double cpu = FrameProfile::ThreadCpuSeconds();
        if (last) {
            longest = std::max(longest, std::chrono::duration<double>(now - *last).count());
            longestCpu = std::max(longestCpu, cpu - lastCpu);
        }
        last = now;
        lastCpu = cpu;
    }

    std::optional<std::chrono::steady_clock::time_point> last;
    double lastCpu = 0.0;
    double longest = 0.0, longestCpu = 0.0;  // s
};

/// The lift's ride, as the console's lever starts it once a room is chosen: the bench measures rides, and leaves the
/// console's handling to the scenarios. Adds the longest frames of the ride.
Routine RideTo(Player& player, std::string_view room, RideFrames* longest) {
    co_await GoToLift(player);
    const FrameTimes frames;
    FrameProfile::Enable(true);
    PlatformTransition::Instance()->ChangePlatform(std::string(room));
    Expect(PlatformTransition::Instance()->ChangingPlatforms(), "the lift to start");
    co_await WaitForRoom();
    ExpectEqual(CurrentRoom().Name(), room, "the room");
    longest->Add(frames.Longest());
    fmt::print(stderr, "The longest frames of the ride to {}:\n", room);
    for (const FrameProfile::Frame& frame : FrameProfile::Longest())
        fmt::print(stderr, "{}", FrameProfile::Print(frame));
    FrameProfile::Enable(false);
}

/// From the lift, where a ride leaves the player: towards the room's middle, and round about.
Routine DrawRoom(Player& player, Drawn* drawn) {
    for (const Vector3& ahead : {Vector3(), Axis::Forward, Axis::Right, Axis::Back, Axis::Left}) {
        const Vector3 middle = CurrentRoom().Content()->GetTransform().Position();
        co_await player.LookAt(ahead == Vector3() ? middle : player.HeadPosition() + ahead * 3.0f + Axis::Down);
        drawn->Add(DrawOnce());
    }
}

/// With the longest frame of the ride there, when there was one.
Routine MeasureRoom(Player& player, Value* rooms, RenderTexture* eyes, std::optional<RideFrames> ride = {}) {
    Drawn drawn(eyes);
    co_await DrawRoom(player, &drawn);
    Value room(Value::Map{{"draw_calls", drawn.DrawCalls}, {"triangles", drawn.Triangles}});
    drawn.Stereo.Report(room);
    if (ride)
        ride->Report(room);
    rooms->Set(CurrentRoom().Name(), std::move(room));
}

/// The Garden's figures are taken before it is left. Adds the longest frames of all the rides.
Routine MeasureOtherRooms(Player& player, Value* rooms, RenderTexture* eyes, RideFrames* longest) {
    for (const std::string_view room : Rooms) {
        RideFrames ride;
        if (CurrentRoom().Name() != room)
            co_await RideTo(player, room, &ride);
        longest->Add(ride);
        co_await MeasureRoom(player, rooms, eyes, ride);
    }
}

/// Saves as the game does, and after each save writes and syncs the same bytes to plain files of their own: the disk
/// is shared and its pace wanders, so each pair is taken under the same load. Like the saves, every plain write that
/// is measured replaces an earlier one.
Routine MeasureSaving(Value* figures) {
    const Ref<SaveManager> saving = SaveManager::Instance();
    const Path& folder = GameHarness::Instance()->SaveProfileFolder;
    std::vector<double> saves, gathers, writes;
    co_await saving->RequestAndWaitForWrittenSave();
    const double first = saving->LastSaveSeconds();
    PlainWriteSeconds(folder);
    for (int i = 0; i < Saves; ++i) {
        co_await saving->RequestAndWaitForWrittenSave();
        saves.push_back(saving->LastSaveSeconds());
        gathers.push_back(saving->LastGatherSeconds());
        writes.push_back(PlainWriteSeconds(folder));
    }
    RemovePlainCopies(folder);
    figures->Set("first_save_ms", Rounded(first * 1e3, 1e-3));
    figures->Set("save_ms", PercentileMs(saves, 50));
    figures->Set("save_gather_ms", PercentileMs(gathers, 50));
    figures->Set("plain_write_ms", PercentileMs(writes, 50));
    figures->Set("save_bytes", SavedBytes(folder));
}

/// Rides from room to room for two game hours, and compares the memory in use after the first rides with that at
/// the end.
Routine Soak(Player& player, Value* figures) {
    constexpr int Settling = 10;  // rides, after which whatever is loaded once has been
    MemoryUse settled;
    constexpr size_t Stops = Rooms.size() + 1;
    RideFrames longest;
    for (int ride = 1; ride <= SoakRides; ++ride) {
        const size_t stop = static_cast<size_t>(ride) % Stops;
        co_await RideTo(player, stop == 0 ? GardenRoom : Rooms.at(stop - 1), &longest);
        co_await Wait(SoakSeconds / SoakRides);
        if (ride == Settling)
            settled = MemoryUse::Now();
    }
    const MemoryUse end = MemoryUse::Now();
    figures->Set("soak_rides", SoakRides);
    longest.Report(*figures, "soak_");
    figures->Set("soak_game_hours", SoakSeconds / 3600.0f);
    figures->Set("soak_rss_mb", Value::List{Rounded(settled.ResidentMb, 0.1), Rounded(end.ResidentMb, 0.1)});
    figures->Set("soak_heap_mb", Value::List{Rounded(settled.HeapMb, 0.1), Rounded(end.HeapMb, 0.1)});
}

void AddStepFigures(const Steps& steps, std::string_view suffix, Value* figures) {
    const auto set = [&](std::string_view figure, double value) {
        figures->Set(fmt::format("{}{}", figure, suffix), value);
    };
    set("step_ms_p50", PercentileMs(steps.StepSeconds, 50));
    set("step_ms_p99", PercentileMs(steps.StepSeconds, 99));
    set("physics_ms_p50", PercentileMs(steps.PhysicsSeconds, 50));
    set("allocations_per_step", static_cast<double>(steps.Allocations) / static_cast<double>(steps.StepSeconds.size()));
}

Routine Measure(Player& player, Options options, Value* figures) {
    const Load& load = options.Wanted;
    co_await WaitForRoom();
    co_await SetUp(player, load);
    Steps few;
    few.ReportsStacks = options.AllocationStacks;
    co_await MeasureSteps(&few);
    ExpectIntact(load, load.Clones);
    AddStepFigures(few, "", figures);
    RenderTexture eyes(512, 512);
    eyes.Layers = 2;
    Drawn drawn(&eyes);
    drawn.Add(DrawOnce());
    figures->Set("draw_calls", drawn.DrawCalls);
    figures->Set("triangles", drawn.Triangles);
    drawn.Stereo.Report(*figures);
    co_await MeasureSaving(figures);
    // The Garden is measured from the lift with its own load, before the crowd of the cost test joins it.
    Value rooms;
    co_await LeaveTray(player);
    co_await MeasureRoom(player, &rooms, &eyes);

    if (load.MoreClones > load.Clones) {
        co_await ReturnToTray(player);
        co_await AddMoreClones(player, load);
        Steps many;
        many.ReportsStacks = options.AllocationStacks;
        co_await MeasureSteps(&many);
        ExpectIntact(load, load.MoreClones);
        AddStepFigures(many, fmt::format("_{}_clones", load.MoreClones), figures);
        figures->Set("cost_ratio", Rounded(Percentile(many.StepSeconds, 50) / Percentile(few.StepSeconds, 50), 0.01));
        co_await LeaveTray(player);
    }
    if (options.Soak)
        co_await Soak(player, figures);
    RideFrames rides;
    co_await MeasureOtherRooms(player, &rooms, &eyes, &rides);
    rides.Report(*figures);
    figures->Set("rooms", std::move(rooms));
}

Options ParseOptions(std::span<const std::string_view> words) {
    Options options;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view name = words[i];
        if (name == "--soak" || name == "--allocation-stacks") {
            (name == "--soak" ? options.Soak : options.AllocationStacks) = true;
            continue;
        }
        const std::string_view value = ++i < words.size() ? words[i] : "";
        int count = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
        int* const target = name == "--clones"        ? &options.Wanted.Clones
                            : name == "--more-clones" ? &options.Wanted.MoreClones
                            : name == "--fruit"       ? &options.Wanted.Fruit
                                                      : nullptr;
        if (!target || error != std::errc() || end != value.data() + value.size() || count < 0 ||
            (target == &options.Wanted.Clones && count == 0))
            throw Error("cannot use [{} {}]\n{}", name, value, Usage);
        *target = count;
    }
    return options;
}

bool Run(const Options& options) {
    Log::SetPrintLevel(LogLevel::Warning);
    Value figures(Value::Map{{"clones", options.Wanted.Clones},
                             {"more_clones", options.Wanted.MoreClones},
                             {"fruit", options.Wanted.Fruit}});
    const std::vector<double> bare = BareWorld().Run(WarmUpSteps, MeasuredSteps);
    figures.Set("bare_physics_ms_p50", PercentileMs(bare, 50));
    const Scenario scenario{.Name = "bench",
                            .StartScene = MainScene,
                            .Prepare = BeginWithRoomsOpen,
                            .Play = [&](Player& player) { return Measure(player, options, &figures); }};
    SessionOptions session;
    session.Draws = true;
    session.Hashes = false;
    session.OnPlayed = [&figures] {
        figures.Set("peak_rss_mb", Rounded(MemoryUse::PeakResidentMb(), 0.1));
        fmt::print("{}\n", figures.ToJson());
    };
    const SessionResult result = Session(scenario, std::move(session)).Run();
    return result.Ok && result.Errors == 0;
}

}
}

int main(int count, char** arguments) {
    try {
        const std::vector<std::string_view> words(arguments + 1, arguments + count);
        return vessen::Run(vessen::ParseOptions(words)) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vessen-bench: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
