/*
 * Collects named, nested timings for one frame at a time and keeps the longest frames. All
 * functions share one Profile: Enable resets it and picks the thread to be timed, BeginFrame takes
 * the starting counters, and Scope objects add spans to the running frame. EndFrame turns the
 * counters into differences, ranks the frame against those kept and starts an empty one. Spans lie
 * in a flat list whose nesting is told by depth, which Print reads back.
 */
#include "engine/system/FrameProfile.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <sys/resource.h>
#include <thread>

namespace vessen::inline engine {
namespace {

struct Profile {
    bool Enabled = false;
    size_t Keep = 3;
    // The thread that called Enable; a Scope on another one records nothing.
    std::thread::id Owner;
    FrameProfile::Frame Running;
    std::vector<int> Open;  ///< indices into Running.Spans, innermost last
    // Sorted by falling Seconds and no longer than Keep.
    std::vector<FrameProfile::Frame> Longest;
    double CpuAtStart = 0.0;
    rusage UsageAtStart{};
};

Profile& State() {
    static Profile profile;
    return profile;
}

// The counters run from the thread's start, so only the difference between two readings describes
// a frame.
rusage ThreadUsage() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
}

/// The span of this name directly under the innermost open one, made when it has not run yet in this frame.
int SpanFor(Profile& profile, std::string_view name) {
    std::vector<FrameProfile::Span>& spans = profile.Running.Spans;
    // With nothing open, -1 makes the search below begin at index 0.
    const int parent = profile.Open.empty() ? -1 : profile.Open.back();
    const int depth = static_cast<int>(profile.Open.size());
    for (int i = parent + 1; i < static_cast<int>(spans.size()); ++i)
        if (spans[i].Depth == depth && spans[i].Name == name)
            return i;
    spans.push_back({std::string(name), depth});
    return static_cast<int>(spans.size()) - 1;
}

}

void FrameProfile::Enable(bool on, size_t keep) {
    Profile& profile = State();
    // Drops the kept frames and the open spans along with the settings.
    profile = {};
    profile.Enabled = on;
    profile.Keep = keep;
    profile.Owner = std::this_thread::get_id();
    // Gives a frame already under way a starting point; does nothing when the profile was turned
    // off.
    BeginFrame();
}

bool FrameProfile::IsEnabled() {
    return State().Enabled;
}

double FrameProfile::ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void FrameProfile::BeginFrame() {
    if (Profile& profile = State(); profile.Enabled) {
        profile.CpuAtStart = ThreadCpuSeconds();
        profile.UsageAtStart = ThreadUsage();
    }
}

void FrameProfile::EndFrame(int number, double seconds) {
    Profile& profile = State();
    if (!profile.Enabled)
        return;
    Frame& frame = profile.Running;
    frame.Number = number;
    frame.Seconds = seconds;
    frame.CpuSeconds = ThreadCpuSeconds() - profile.CpuAtStart;
    const rusage usage = ThreadUsage();
    const rusage& before = profile.UsageAtStart;
    frame.Waits = usage.ru_nvcsw - before.ru_nvcsw;
    frame.Preemptions = usage.ru_nivcsw - before.ru_nivcsw;
    frame.PageFaults = usage.ru_minflt + usage.ru_majflt - before.ru_minflt - before.ru_majflt;
    // Scopes still open find this empty when they end, and so do not write into the next frame.
    profile.Open.clear();
    std::vector<Frame>& longest = profile.Longest;
    // The first kept frame that is shorter marks the place, so equal ones stay ahead. With Keep 3
    // and 30, 20 and 10 ms kept, a frame of 25 ms goes in at index 1 and the 10 ms one falls out;
    // a frame of 5 ms gets index 3 and is not kept.
    const auto at = std::ranges::find_if(longest, [&](const Frame& kept) { return kept.Seconds < seconds; });
    if (static_cast<size_t>(at - longest.begin()) < profile.Keep) {
        longest.insert(at, std::move(frame));
        if (longest.size() > profile.Keep)
            longest.pop_back();
    }
    // Needed whether or not the frame was moved into the list, since the next one must begin
    // without spans.
    profile.Running = {};
}

const std::vector<FrameProfile::Frame>& FrameProfile::Longest() {
    return State().Longest;
}

std::string FrameProfile::Print(const Frame& frame, double leastSeconds) {
    std::string text = fmt::format("frame {}: {:.2f} ms, {:.2f} ms of it on the processor; {} waits, {} preemptions, "
                                   "{} page faults\n",
                                   frame.Number, frame.Seconds * 1e3, frame.CpuSeconds * 1e3, frame.Waits,
                                   frame.Preemptions, frame.PageFaults);
    const std::vector<Span>& spans = frame.Spans;
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& span = spans[i];
        if (span.Seconds < leastSeconds)
            continue;
        // What the span took apart from the spans within it.
        double own = span.Seconds;
        bool hasParts = false;
        // The spans within this one follow it directly and are deeper, so the first that is not
        // deeper ends the walk. Only direct children are subtracted, as their times already
        // include their own children: 10 ms with children of 6 and 3 ms leaves 1 ms.
        for (size_t j = i + 1; j < spans.size() && spans[j].Depth > span.Depth; ++j)
            if (spans[j].Depth == span.Depth + 1) {
                own -= spans[j].Seconds;
                hasParts = true;
            }
        text +=
            fmt::format("{:{}}{} {:.2f} ms{}{}\n", "", 2 + 2 * span.Depth, span.Name, span.Seconds * 1e3,
                        span.Count > 1 ? fmt::format(" ({}×)", span.Count) : "",
                        hasParts && own >= leastSeconds ? fmt::format(", {:.2f} ms outside its parts", own * 1e3) : "");
    }
    return text;
}

FrameProfile::Scope::Scope(std::string_view name) {
    Profile& profile = State();
    // Returning here leaves index at -1, by which the destructor knows that there is nothing to
    // record.
    if (!profile.Enabled || name.empty() || std::this_thread::get_id() != profile.Owner)
        return;
    index = SpanFor(profile, name);
    profile.Open.push_back(index);
    // Read last, so that finding the span is not counted in its time.
    start = std::chrono::steady_clock::now();
}

// Scopes must end in the reverse order of their beginning: one that is not the innermost adds no
// time.
FrameProfile::Scope::~Scope() {
    Profile& profile = State();
    // A frame that ended, or a profile turned off or on, while this was open has lost its span.
    if (index < 0 || profile.Open.empty() || profile.Open.back() != index)
        return;
    profile.Open.pop_back();
    Span& span = profile.Running.Spans[static_cast<size_t>(index)];
    span.Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++span.Count;
}

}
