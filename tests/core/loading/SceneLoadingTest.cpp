/*
 * Runs scene loads, unloads and a profile reload as coroutines and checks on which fixed steps
 * they act, that refused ones still end, and that a reload rereads the saved state. Start hands a
 * routine to the scene loading manager, and Finish also steps the engine until that routine is
 * over. Play sets the loading time, starts the harness, runs Visit and returns the steps Visit
 * noted, so that two runs can be compared as plain vectors.
 */
#include "core/input/VessenInputSystem.h"
#include "core/loading/SceneLoadingManager.h"
#include "support/ProfileTest.h"

namespace vessen {
namespace {

constexpr const char* Room = "Assets/Test/Room";

class SceneLoadingTest : public HarnessTest {
protected:
    SceneLoadingTest() { WriteAsset("Assets/Test/Room.scene", R"({"objects": [{"name": "Table"}]})"); }

    static StoppableCoroutine Start(Routine routine) {
        return SceneLoadingManager::Instance()->RunCoroutine(std::move(routine));
    }

    void Finish(Routine routine) {
        const StoppableCoroutine running = Start(std::move(routine));
        StepUntil([&] { return !running.IsRunning(); });
    }

    /// Notes the steps at which the room arrived, the load ended, the room left and the unload ended.
    static Routine Visit(std::vector<int>& steps) {
        // Holds the vector by reference, so it has to outlive the coroutine; Play keeps its own
        // until step 100.
        const auto note = [&steps] { steps.push_back(GameHarness::FixedFrameCount()); };
        co_await SceneLoadingManager::WaitForPreciseFrame(10);
        const Routine load =
            SceneLoadingManager::LoadSceneAsync(Room, LoadSceneMode::Additive, true, [note](Ref<Scene>) { note(); });
        co_await load;
        note();
        // Subscribed only after the load and held until the coroutine ends, so a full visit notes
        // exactly four steps.
        const ScopedSubscription leaving = Scenes::OnUnloaded().Subscribe(note);
        co_await SceneLoadingManager::UnloadSceneAsync(Scenes::Active());
        note();
    }

    std::vector<int> Play(int loadingSteps, double frameSeconds) {
        std::vector<int> steps;
        Scenes::SetAsyncSteps(loadingSteps);
        StartHarness();
        Start(Visit(steps));
        // Counts fixed steps rather than frames, so runs with frames of different lengths cover
        // the same stretch of steps.
        while (GameHarness::FixedFrameCount() < 100)
            engine->RunFrame(frameSeconds);
        return steps;
    }
};

TEST_F(SceneLoadingTest, AReplayChangesScenesOnTheRecordedSteps) {
    VessenInputSettings::SetSettingsOverride({.RecordState = SessionState::Recording});
    const std::vector<int> recorded = Play(5, 1.0 / 72.0);
    ASSERT_EQ(recorded.size(), 4u);
    // Visit waits for step 10 and the load takes 5 steps, so the room arrives at 10 + 5 = 15.
    EXPECT_EQ(recorded[0], 15);
    Files::Write(folder / "run", *VessenInputSystem::Instance().SaveInputRecording());
    InputRecordingAsset::Pack(folder / "run", "Run").Store(config.DataFolder);

    Restart();
    VessenInputSettings::SetSettingsOverride({.RecordState = SessionState::Playback, .RecordingToPlay = "Run"});
    // Loading now takes 30 steps instead of 5 and the frames are longer, yet the noted steps must
    // be the recorded ones.
    EXPECT_EQ(Play(30, 1.0 / 40.0), recorded);
    Restart();
    // The control: the same slow run with no playback set after the restart must differ, which
    // shows that the match above comes from the recording.
    EXPECT_NE(Play(30, 1.0 / 40.0), recorded);
}

TEST_F(SceneLoadingTest, RefusedChangesEndTheirWaits) {
    StartHarness();
    Step();
    Start(SceneLoadingManager::LoadSceneAsync(Room, LoadSceneMode::Additive));
    // The load before it is still under way, so this one is refused; that Finish returns shows
    // that a refused routine ends its wait.
    Finish(SceneLoadingManager::LoadSceneAsync(Room, LoadSceneMode::Additive));
    Finish(SceneLoadingManager::LoadSceneAsync("Assets/Test/Missing", LoadSceneMode::Single));
    Finish(SceneLoadingManager::UnloadSceneAsync({}));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("two loads"), HasSubstr("Missing"), HasSubstr("not valid")));
    EXPECT_EQ(Scenes::All().size(), 1u);
}

TEST_F(SceneLoadingTest, ReloadingReadsTheProfileAgain) {
    WriteAsset("Assets/Game/Main.scene", R"({"objects": [{"template": "Assets/Core/Harness/Harness"},
        {"template": "Assets/Core/Serialization/ProfileInstanceManagers"},
        {"name": "Seed", "components": {"SaveGameObjectDestroyed": {}}},
        {"name": "Token", "components": {"SaveGameObjectDestroyed": {}}}]})");
    StartHarness();
    const auto main = Scenes::LoadNow(SceneLoadingManager::MainScenePath), room = Scenes::LoadNow(Room);
    // Main was loaded before the room, and the list names the later one first.
    EXPECT_THAT(SceneLoadingManager::ScenesToUnload(), ElementsAre(room, main));
    Step();
    // Seed goes before the save and Token after it, so the reload must leave Seed gone and bring
    // Token back.
    DestroyImmediate(Find("Seed"));
    Finish(SaveManager::Instance()->RequestAndWaitForSave());
    DestroyImmediate(Find("Token"));

    Finish(SceneLoadingManager::ReloadProfileInstance());
    EXPECT_FALSE(main || room || SceneLoadingManager::ReloadingProfileInstance());
    EXPECT_THAT(Scenes::All(), ElementsAre(Scenes::Active()));
    EXPECT_THROW(Find("Seed"), Error);
    EXPECT_TRUE(Find("Token"));
}

}
}
