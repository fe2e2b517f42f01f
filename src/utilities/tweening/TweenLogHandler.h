#pragma once

#include "engine/animation/Tweens.h"

namespace vessen::inline utilities {

/// Decides, while it exists, which of the tweens' own messages reach the log.
class TweenLogHandler final : public Component {
public:
    bool PrintLogs = false, PrintWarnings = false, PrintErrors = false, PrintAsserts = false, PrintExceptions = false;

    static void Describe(TypeInfo<TweenLogHandler>& type);

private:
    void Awake() override;
    void OnDestroy() override;
    bool LetsThrough(TweenLogType logType) const;
};

}
