#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vessen::inline engine {

struct ProcessStartInfo {
    /// A path, or a name to look up in PATH. No shell is involved.
    std::string Program;
    std::vector<std::string> Arguments;
};

struct ProcessResult {
    std::string Output;
    std::string Errors;
    /// None while it runs; 128 plus the signal for one that was killed.
    std::optional<int> ExitCode;
};

/// An outside program. One that still runs when this object goes is killed.
class Process {
public:
    /// Throws when it cannot be started. Without capture it prints where this program does.
    Process(const ProcessStartInfo& startInfo, bool captureOutput);
    Process(const Process&) = delete;
    ~Process();

    /// Collects its output until it has ended, true, or the time is up.
    bool Wait(int timeoutMs);
    void Kill();
    const ProcessResult& Result() const { return result; }

private:
    /// False when nothing arrived in that time.
    bool Collect(int timeoutMs);
    void ClosePipes();

    int id = 0;
    int pipes[2] = {-1, -1};
    ProcessResult result;
};

}
