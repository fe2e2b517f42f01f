#pragma once

#include "core/harness/Paths.h"
#include "core/serialization/SaveManager.h"
#include "engine/xr/SimulatedHeadset.h"
#include "game/platforms/PlatformManager.h"
#include "support/HarnessTest.h"

namespace vessen::inline tests {

/// The real hub, with its room loaded. Unless the test has written the core settings, the game is not played from its
/// beginning, so no opening covers the hub.
class RunningHubTest : public HarnessTest {
protected:
    explicit RunningHubTest(SoundMode sound = SoundMode::None) : HarnessTest(DisplayMode::None, sound) { Open(); }
    /// For a test that writes its settings first, and then opens the hub itself.
    struct Closed {};
    explicit RunningHubTest(Closed) {}

    void SaveAndRestart() {
        RunToEnd(SaveManager::Instance()->RequestAndWaitForWrittenSave());
        Restart();
        Open();
    }

    void ChangeRoom(std::string name) {
        const Ref<PlatformManager> rooms = PlatformManager::Instance();
        const StoppableCoroutine change = rooms->RunCoroutine(rooms->ChangePlatformImmediate(name, {}, false));
        StepUntil([&] { return !change.IsRunning(); });
    }

    void Wait(float seconds) { Step(RoundToInt(seconds / Time::FixedDeltaTime())); }

    void Open() {
        if (!std::filesystem::exists(Paths::Absolute().Settings / "VessenCoreSettings.json"))
            WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": false})");
        headset = &SimulatedHeadset::UseScripted(72.0f);
        Scenes::LoadNow(SceneLoadingManager::MainScenePath);
        StepUntil([] {
            return PlatformManager::Instance()->CurrentPlatform && !PlatformManager::Instance()->ChangingPlatforms();
        });
        Step(2);
    }
};

}
