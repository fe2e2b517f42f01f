#pragma once

#include "core/harness/GameHarness.h"
#include "support/EngineTest.h"

namespace vessen::inline engine {
class SimulatedHeadset;
}

namespace vessen::inline tests {

/// An engine in which the test starts the harness when it is ready, with a scripted simulated headset.
class HarnessTest : public EngineTest {
protected:
    using EngineTest::EngineTest;

    /// No fixed step has run when this returns.
    void StartHarness(float displayRate = 72.0f);
    /// For the next run to read: "VessenCoreSettings" or "VessenInputSettings".
    void WriteSettings(std::string_view name, std::string_view json);

    SimulatedHeadset* headset = nullptr;
};

}
