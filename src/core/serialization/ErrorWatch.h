#pragma once

#include "engine/reflect/Signal.h"
#include "engine/system/Log.h"

namespace vessen::inline core {

/// Notices whether an error is logged while it lives.
class ErrorWatch {
public:
    ErrorWatch() = default;
    ErrorWatch(const ErrorWatch&) = delete;

    bool SawError() const { return sawError; }

private:
    bool sawError = false;
    ScopedSubscription listening =
        Log::OnMessage().Subscribe([this](const LogEntry& entry) { sawError |= entry.Level == LogLevel::Error; });
};

}
