#pragma once

#include "engine/reflect/Signal.h"
#include "engine/system/Log.h"

namespace vessen::inline tests {

/// Collects the log while it lives. An error line that the test has not taken by the end fails it.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    ~LogCapture();

    /// The lines of a level since they were last taken.
    std::vector<std::string> Take(LogLevel level);
    std::vector<std::string> TakeErrors() { return Take(LogLevel::Error); }

private:
    std::vector<std::string> lines[3];
    ScopedSubscription subscription;
};

}
