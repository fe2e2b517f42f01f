#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vessen::inline engine {

/// Where a frame's time went, for finding a long frame: named spans of the main thread, nested as they ran. Off
/// unless a tool turns it on; then each frame's spans are kept while that frame is among the longest.
namespace FrameProfile {

struct Span {
    std::string Name;
    int Depth = 0;
    double Seconds = 0.0;
    /// Spans of the same name and place that ran more than once in the frame are added up.
    int Count = 0;
};

struct Frame {
    int Number = 0;
    double Seconds = 0.0;
    /// The main thread's own time on the processor; far less than Seconds means it waited or was not scheduled.
    double CpuSeconds = 0.0;
    /// Of the main thread: times it waited for something, times it was made to give way, and page faults.
    long Waits = 0, Preemptions = 0, PageFaults = 0;
    std::vector<Span> Spans;  ///< in the order they began
};

/// Off again clears what was kept. Keeps the given number of longest frames.
void Enable(bool on, size_t keep = 3);
bool IsEnabled();
/// Called by the engine as a frame begins and once it has ended.
void BeginFrame();
void EndFrame(int number, double seconds);
/// The longest first.
const std::vector<Frame>& Longest();
/// One line for each span of at least the given time, indented by depth, with milliseconds.
std::string Print(const Frame& frame, double leastSeconds = 1e-4);
/// The calling thread's own time on the processor, in seconds.
double ThreadCpuSeconds();

/// Times its own lifetime into the running frame, under whatever span encloses it. Other threads, and an empty name,
/// are not timed.
class Scope {
public:
    explicit Scope(std::string_view name);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    int index = -1;
    std::chrono::steady_clock::time_point start;
};

}

}
