#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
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
    /// Starts a routine on a runner of its own.
    static StoppableCoroutine StartRoutine(Routine routine);
    /// The same, and answers the fixed steps until it ended.
    int RunToEnd(Routine routine, int limit = 2000);

    bool StepsHeldBack() const override { return GameHarness::IsFixedUpdatePaused(); }

    SimulatedHeadset* headset = nullptr;
};

}
