/*
 * Prints a message if its level is high enough, then hands it to the listeners whatever its level.
 */
#include "engine/system/Log.h"

#include "engine/reflect/Signal.h"

#include <cstdio>

namespace vessen::inline engine {
namespace {

LogLevel printLevel = LogLevel::Info;
bool notifying = false;

}

void Log::Write(LogLevel level, std::string_view message) {
    if (level >= printLevel) {
        constexpr const char* Prefixes[] = {"", "warning: ", "error: "};
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefixes[static_cast<int>(level)], static_cast<int>(message.size()),
                     message.data());
    }
    if (!notifying) {
        // A line written by a listener is still printed but not emitted, which would otherwise
        // recurse without end.
        notifying = true;
        OnMessage().Emit({level, message});
        notifying = false;
    }
}

void Log::SetPrintLevel(LogLevel level) {
    printLevel = level;
}

Signal<LogEntry>& Log::OnMessage() {
    static Signal<LogEntry> signal;
    return signal;
}

}
