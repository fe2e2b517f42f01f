#pragma once

#include "core/coroutines/SavableRoutine.h"

namespace vessen::inline core {

/// A suspended routine as data: its class, its pause, its fields and what it awaits, nested routines included.
class EnumeratorState {
public:
    /// Throws when it, or what it awaits, is of a kind that cannot be saved.
    static Value Save(const Routine& routine, Writer& writer);
    /// Empty, and logged, when its class is gone. A field or pause that no longer fits draws a warning.
    static Routine Load(const Value& saved, Reader& reader);
};

}
