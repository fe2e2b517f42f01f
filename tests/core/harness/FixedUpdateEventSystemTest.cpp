/*
 * Checks that an event system driven by fixed steps is the current one during its own pass and
 * gives the place back afterwards, even if a module throws. FailingModule records who was current
 * and then fails, so each step tests both at once.
 */
#include "core/harness/FixedUpdateEventSystem.h"

#include "support/EngineTest.h"

namespace vessen {
namespace {

class FailingModule final : public InputModule {
public:
    /// For each pass in a fixed step, the system that was current.
    std::vector<Ref<EventSystem>> Passes;
    int PassesInFrames = 0;

    void Process(EventSystem&) override {
        if (!Time::InFixedStep()) {
            // Passes outside fixed steps are counted and end here, before the throw, so the errors
            // logged come from steps alone.
            ++PassesInFrames;
            return;
        }
        Passes.push_back(EventSystem::Current());
        throw Error("The module failed.");
    }
};
VESSEN_REGISTER(FailingModule);

using FixedUpdateEventSystemTest = EngineTest;

TEST_F(FixedUpdateEventSystemTest, IsCurrentOnlyForItsPassInEachStepEvenWhenThatFails) {
    LoadObjects(R"({"name": "Frames", "components": {"EventSystem": {}}},
        {"name": "Steps", "components": {"FixedUpdateEventSystem": {}, "FailingModule": {}}})");
    const Ref<EventSystem> ordinary = Find<EventSystem>("Frames"), fixed = Find<EventSystem>("Steps");
    const FailingModule& module = *Find<FailingModule>("Steps");
    EventSystem::SetCurrent(ordinary);
    // Long enough for exactly two steps, and so for two passes and two errors.
    engine->RunFrame(2.0 * Time::FixedDeltaTime());
    EXPECT_THAT(module.Passes, ElementsAre(fixed, fixed));
    EXPECT_EQ(EventSystem::Current(), ordinary);
    EXPECT_EQ(log.TakeErrors().size(), 2u);

    // Even when it is current, the fixed system must not process in a frame. A frame of no length
    // runs no step, so the count stays at 1.
    EventSystem::SetCurrent(fixed);
    engine->RunFrame(0.0);
    EXPECT_EQ(module.PassesInFrames, 1) << "only the ordinary system's, in the first frame";
}

}
}
