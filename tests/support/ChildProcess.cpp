#include "support/ChildProcess.h"

#include <filesystem>
#include <fmt/core.h>
#include <gtest/gtest.h>

namespace vessen::inline tests {
namespace {

constexpr const char* Variable = "VESSEN_TEST_MESSAGE";

}

bool PassesInChildProcess(const std::string& message, const std::string& launcher) {
    const auto& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string command =
        fmt::format("{}='{}' {} '{}' --gtest_filter={}.{}", Variable, message, launcher,
                    std::filesystem::read_symlink("/proc/self/exe").string(), test.test_suite_name(), test.name());
    return std::system(command.c_str()) == 0;
}

std::optional<std::string> MessageFromParent() {
    const char* message = std::getenv(Variable);
    return message ? std::optional<std::string>(message) : std::nullopt;
}

}
