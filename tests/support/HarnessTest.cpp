#include "support/HarnessTest.h"

#include "core/harness/Paths.h"
#include "engine/xr/SimulatedHeadset.h"

namespace vessen::inline tests {

void HarnessTest::StartHarness(float displayRate) {
    headset = &SimulatedHeadset::UseScripted(displayRate);
    Instantiate(Assets::Load<GameObject>("Assets/Core/Harness/Harness"));
}

void HarnessTest::WriteSettings(std::string_view name, std::string_view json) {
    Files::Write(Paths::Absolute().Settings / fmt::format("{}.json", name), json);
}

}
