/*
 * Runs the timing scene for one second of falling and compares spheres moved by frames, by fixed
 * steps and by physics. A key press releases them, and shutting the engine down writes the graph
 * that is read at the end.
 */
#include "core/debug/DebugGraph.h"
#include "engine/input/DeviceStates.h"
#include "engine/input/InputSystem.h"
#include "support/HarnessTest.h"

namespace vessen {
namespace {

using TimingSceneTest = HarnessTest;

TEST_F(TimingSceneTest, SpheresFallByStepsOrByFramesAndTheGraphIsWritten) {
    const Path workingFolder = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back at the end, after the
    // graph has been read.
    std::filesystem::current_path(folder.Root());
    InputDevice& keyboard = InputSystem::Get().AddDevice(Layouts::Keyboard, {});
    StartHarness();
    Scenes::LoadNow("Assets/Dev/Timing");
    const auto fallen = [](const char* sphere) { return -0.5f - Find<Transform>(sphere)->Position().y; };
    Step(310);
    EXPECT_NEAR(Find<Transform>("Marcher")->Position().x, 0.1f, 1e-5f);
    // Until the key is pressed no sphere has moved from its height of -0.5.
    EXPECT_EQ(fallen("InFrames") + fallen("InSteps") + fallen("ByPhysics"), 0.0f);

    KeyboardState keys;
    keys.Set(Key::A, true);
    keyboard.Queue(keys);
    for (int frame = 0; frame < 36; ++frame)
        engine->RunFrame(2.0 / 72.0);
    // At 3 m/s², n moves of a second's nth part come to 1.5 (n + 1) / n. The steps' first is lost to the key press.
    EXPECT_NEAR(fallen("InFrames"), 1.5f * 37 / 36, 1e-3f);
    // The 36 frames of two steps make 72 steps, of which 71 move the sphere: 3 / 72² * (1 + ... +
    // 71) is about 1.479 m. By frames it is 3 / 36² * (1 + ... + 36), about 1.542 m.
    EXPECT_NEAR(fallen("InSteps"), 1.5f * 71 / 72, 1e-3f);
    EXPECT_GT(fallen("ByPhysics"), 4.0f);

    log.Take(LogLevel::Info);
    Find("ByPhysics")->Components().back()->SetEnabled(true);
    Step();
    EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr("ByPhysics] ")).Times(18));

    // Destroying the engine completes the file, so reading it any earlier would be too soon.
    engine.reset();
    EXPECT_THAT(Files::Read(DebugGraph::File), AllOf(HasSubstr("\nRealtime,4,1,#5E9440"), HasSubstr("\nUpdate FPS,")));
    std::filesystem::current_path(workingFolder);
}

}
}
