/*
 * Keeps the scenarios by name in a function-local static, so that registrations made during static
 * initialization find the map built, whichever source file's come first.
 */
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

std::map<std::string_view, Scenario>& Scenarios() {
    static std::map<std::string_view, Scenario> scenarios;
    return scenarios;
}

}

const std::map<std::string_view, Scenario>& Scenario::All() {
    return Scenarios();
}

bool Scenario::Register(Scenario scenario, Routine (*play)(Player&)) {
    scenario.Play = play;
    if (!Scenarios().emplace(scenario.Name, scenario).second)
        throw Error("Two scenarios are named [{}].", scenario.Name);
    return true;
}

}
