/*
 * Reruns the current test from its own executable and hands it a message in an environment
 * variable, by which the test can tell that it is the child.
 */
#include "support/ChildProcess.h"

#include <filesystem>
#include <fmt/core.h>
#include <gtest/gtest.h>

namespace vessen::inline tests {
namespace {

constexpr const char* Variable = "VESSEN_TEST_MESSAGE";

}

bool PassesInChildProcess(const std::string& message, const std::string& launcher) {
    // Must be called inside a running test; elsewhere there is no current test to name.
    const auto& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string command =
        fmt::format("{}='{}' {} '{}' --gtest_filter={}.{}", Variable, message, launcher,
                    std::filesystem::read_symlink("/proc/self/exe").string(), test.test_suite_name(), test.name());
    // A launcher that can't start also gives a nonzero status, hence false.
    return std::system(command.c_str()) == 0;
}

bool PassesInChildWithDisplay() {
    // A server that resets when its last client leaves turns away SDL, which connects more than once.
    return PassesInChildProcess("window", "SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x720x24 -noreset'");
}

std::optional<std::string> MessageFromParent() {
    const char* message = std::getenv(Variable);
    return message ? std::optional<std::string>(message) : std::nullopt;
}

}
