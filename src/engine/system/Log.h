#pragma once

#include <fmt/core.h>
#include <string_view>

namespace vessen::inline engine {

template <class T>
class Signal;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel Level;
    std::string_view Message;  ///< valid while the listener runs
};

/// The game's log, on standard error. Main thread only.
namespace Log {

void Write(LogLevel level, std::string_view message);
/// Lines below this level reach the listeners but are not printed.
void SetPrintLevel(LogLevel level);
/// Every line, but for those that a listener itself writes.
Signal<LogEntry>& OnMessage();

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

}

}
