/*
 * Sorts log messages by level as they arrive and turns the errors still left at destruction into
 * test failures.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace vessen::inline tests {

LogCapture::LogCapture() {
    Log::SetPrintLevel(std::getenv("VESSEN_VERBOSE") ? LogLevel::Info : LogLevel::Error);
    subscription = Log::OnMessage().Subscribe(
        [this](const LogEntry& entry) { lines[static_cast<int>(entry.Level)].emplace_back(entry.Message); });
}

LogCapture::~LogCapture() {
    for (const std::string& line : TakeErrors())
        ADD_FAILURE() << "Unexpected error line: " << line;
}

std::vector<std::string> LogCapture::Take(LogLevel level) {
    // Leaves an empty list behind, so a line is handed out once.
    return std::exchange(lines[static_cast<int>(level)], {});
}

}
