/*
 * Reads the process's memory figures from the kernel and the C library's heap, in units of 1024 *
 * 1024 bytes.
 */
#include "Memory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace vessen {

constexpr double Mb = 1024.0 * 1024.0;

MemoryUse MemoryUse::Now() {
    // The second of its figures, in pages.
    std::ifstream pages("/proc/self/statm");
    double total = 0.0, resident = 0.0;
    pages >> total >> resident;
    return {.ResidentMb = resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / Mb,
            .HeapMb = static_cast<double>(::mallinfo2().uordblks) / Mb};
}

double MemoryUse::PeakResidentMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak in units of 1024 bytes, so 2048 becomes 2.
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / Mb;
}

}
