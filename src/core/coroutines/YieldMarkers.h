#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Routine.h"

namespace vessen::inline core {

/// A note from a routine to its runner; awaiting one does not pause.
class YieldMarker final : public YieldInstruction {
public:
    enum class Kind { Checkpoint, EndCheckpointRegion, LogStackTrace };
    VESSEN_NESTED_ENUM(Kind, Checkpoint, EndCheckpointRegion, LogStackTrace);

    const Kind Meaning;
    /// A checkpoint has been taken for it.
    bool Used = false;

    explicit YieldMarker(Kind meaning) : Meaning(meaning) {}
    bool KeepWaiting() override { return false; }

    /// Null for anything else that a routine awaits.
    static YieldMarker* In(const Yield& awaited) {
        const auto* instruction = std::get_if<std::shared_ptr<YieldInstruction>>(&awaited);
        return instruction ? dynamic_cast<YieldMarker*>(instruction->get()) : nullptr;
    }
};

/// Until this routine ends the region, or itself, a save stores it as it stands here: restored, it runs the region
/// again.
inline Yield Checkpoint() {
    return std::make_shared<YieldMarker>(YieldMarker::Kind::Checkpoint);
}

inline Yield EndCheckpointRegion() {
    return std::make_shared<YieldMarker>(YieldMarker::Kind::EndCheckpointRegion);
}

inline Yield LogStackTrace() {
    return std::make_shared<YieldMarker>(YieldMarker::Kind::LogStackTrace);
}

}
