/*
 * Installs a filter for the tweens' messages in Awake and takes it out in OnDestroy. LetsThrough
 * reads the flags on each message, so changing one takes effect with the next.
 */
#include "utilities/tweening/TweenLogHandler.h"

#include "engine/system/Error.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(TweenLogHandler);

void TweenLogHandler::Describe(TypeInfo<TweenLogHandler>& type) {
    type.Field("PrintLogs", &TweenLogHandler::PrintLogs)
        .Field("PrintWarnings", &TweenLogHandler::PrintWarnings)
        .Field("PrintErrors", &TweenLogHandler::PrintErrors)
        .Field("PrintAsserts", &TweenLogHandler::PrintAsserts)
        .Field("PrintExceptions", &TweenLogHandler::PrintExceptions);
}

void TweenLogHandler::Awake() {
    Tweens::SetLogFilter([this](TweenLogType logType) { return LetsThrough(logType); });
}

void TweenLogHandler::OnDestroy() {
    // The filter holds a bare this, so it must go before the component does, or a later message
    // would call into a destroyed object.
    Tweens::SetLogFilter({});
}

bool TweenLogHandler::LetsThrough(TweenLogType logType) const {
    switch (logType) {
    case TweenLogType::Error:
        return PrintErrors;
    case TweenLogType::Assert:
        return PrintAsserts;
    case TweenLogType::Warning:
        return PrintWarnings;
    case TweenLogType::Log:
        return PrintLogs;
    case TweenLogType::Exception:
        return PrintExceptions;
    }
    throw Error("logType: Unexpected enum value: {}", static_cast<int>(logType));
}

}
