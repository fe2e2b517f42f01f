/*
 * Gathers facts about the machine from uname, sysconf and small text files under /sys, /proc and
 * /etc, and returns them as pairs of label and text. Nothing is kept between calls, so each list
 * shows the state of that moment. A file that cannot be read, or that lacks the key, gives the
 * word in Unknown and no error, so a desktop without a battery still gets its full list.
 */
#include "engine/system/SystemInfo.h"

#include <fmt/format.h>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace vessen::inline engine {
namespace {

constexpr std::string_view Unknown = "Unknown";

/// A system file's first line or, given a key, the value on its first line "key : value".
std::string Lookup(const char* file, std::string_view key = {}) {
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        if (key.empty())
            return line;
        // The key need only begin the line, and the value starts two characters past the colon:
        // "cpu MHz : 2400.000" gives "2400.000".
        if (const size_t colon = line.find(": "); line.starts_with(key) && colon != line.npos)
            return line.substr(colon + 2);
    }
    return std::string(Unknown);
}

utsname SystemNames() {
    // Zeroed first, so that the names are empty strings should uname fail.
    utsname names{};
    uname(&names);
    return names;
}

std::string BatteryLevel() {
    const std::string percent = Lookup("/sys/class/power_supply/BAT0/capacity");
    // The file holds a percentage, so "87" becomes 0.87. Unknown passes through as it is, since
    // atof would turn it into 0, a flat battery.
    return percent == Unknown ? percent : fmt::to_string(std::atof(percent.c_str()) / 100.0);
}

}

std::string SystemInfo::DeviceName() {
    return SystemNames().nodename;
}

std::vector<SystemInfo::Fact> SystemInfo::MachineFacts() {
    const utsname names = SystemNames();
    // The machine's own identifier is confidential; a digest of it tells machines apart just as well.
    const size_t identifier = std::hash<std::string>()(Lookup("/etc/machine-id") + names.nodename);
    // The memory size is pages times bytes per page, shifted down to MiB: 4194304 pages of 4096
    // bytes give 16384.
    return {{"Device Name", names.nodename},
            {"Device Model", Lookup("/sys/class/dmi/id/product_name")},
            {"Device Type", Platform::IsAndroid ? "Handheld" : "Desktop"},
            {"Device Unique Identifier", fmt::format("{:016x}", identifier)},
            {"Operating System", fmt::format("{} {} {}", names.sysname, names.release, names.machine)},
            {"Battery Status", Lookup("/sys/class/power_supply/BAT0/status")},
            {"Battery Level", BatteryLevel()},
            {"Processor Count", fmt::to_string(sysconf(_SC_NPROCESSORS_ONLN))},
            {"Processor Frequency", Lookup("/proc/cpuinfo", "cpu MHz")},
            {"Processor Type", Lookup("/proc/cpuinfo", "model name")},
            {"System Memory Size", fmt::to_string(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20)}};
}

}
