/*
 * Checks how many fixed steps a frame runs under a time scale and a cap, and that preferences
 * survive a damaged file and a restart. Both groups drive the engine of the fixture directly.
 */
#include "engine/system/Preferences.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {

using Frames = EngineTest;

TEST_F(Frames, TheCapHoldsBackAStallButNotFastForward) {
    const float step = Time::FixedDeltaTime();
    // Each case holds the time scale, the real seconds of the frame and the steps expected.
    const std::tuple<float, double, int> cases[] = {{1, 1.0 / 72, 1}, {1, 1.0, 2}, {90, step, 90}, {0, 1.0, 0}};
    for (const auto& [scale, realSeconds, steps] : cases) {
        Time::SetTimeScale(scale);
        // The lower bound of 1 avoids a division by zero when time stands still.
        Time::SetMaximumDeltaTime(2 * step / std::max(scale, 1.0f));
        const int64_t before = Time::FixedStepCount();
        engine->RunFrame(realSeconds);
        EXPECT_EQ(Time::FixedStepCount() - before, steps);
    }
}

TEST_F(Frames, StoppingTimeInsideAStepEndsTheFramesSteps) {
    // Runs within the first of five steps that are due, so the other four must be dropped.
    engine->Loop().Append(Stage::FixedUpdate, "Freeze", [] { Time::SetTimeScale(0); });
    engine->RunFrame(5 / 72.0);
    EXPECT_EQ(Time::FixedStepCount(), 1);
    EXPECT_THAT(engine->Loop().Print(), HasSubstr("\tFreeze\nUpdate\n"));
}

using PreferenceFile = EngineTest;

TEST_F(PreferenceFile, OutlivesTheRunAndADamagedOneIsKept) {
    Files::Write(config.DataFolder / "Preferences.json", "{ cut");
    Preferences::Set("Finished", 1);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("Could not read"), AllOf(HasSubstr("set aside as [" + config.DataFolder.string()),
                                                               HasSubstr("Preferences.json.damaged]: parse error"))));
    EXPECT_EQ(Files::Read(config.DataFolder / "Preferences.json.damaged"), "{ cut");
    // The value must now come from the file, not from memory.
    Restart();
    EXPECT_EQ(Preferences::GetInt("Finished"), 1);
}

}
