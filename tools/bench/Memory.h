#pragma once

namespace vessen {

/// What the process holds.
struct MemoryUse {
    double ResidentMb = 0.0;
    /// Asked for from the heap and not yet given back.
    double HeapMb = 0.0;

    static MemoryUse Now();
    static double PeakResidentMb();
};

}
