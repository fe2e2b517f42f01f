#pragma once

#include "core/serialization/SaveManager.h"
#include "support/HarnessTest.h"

namespace vessen::inline tests {

/// A running harness at 72 Hz and a save profile's managers: what most components of the game need around them.
/// Add objects with LoadObjects; the next Step restores them.
class ProfileTest : public HarnessTest {
protected:
    explicit ProfileTest(DisplayMode display = DisplayMode::None, SoundMode sound = SoundMode::None);

    /// Runs the steps of a save, to the one that takes its outcome.
    void Save();
    /// Quits without saving and starts again on the same profile, with the scenes that LoadObjects had added.
    /// Nothing is restored until the next Step.
    void Restart();
    /// Plays a part in a forked process, of which only the files remain.
    static void InAnotherProcess(const std::function<void()>& play);
    static SaveState& Store() { return SaveManager::Instance()->CurrentSaveState; }

private:
    void StartProfile();
};

}
