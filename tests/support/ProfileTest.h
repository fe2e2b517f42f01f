#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "core/serialization/SaveManager.h"
#include "support/HarnessTest.h"

namespace vessen::inline tests {

/// A running harness at 72 Hz and a save profile's managers: what most components of the game need around them.
/// Add objects with LoadObjects; the next Step restores them.
class ProfileTest : public HarnessTest {
protected:
    explicit ProfileTest(DisplayMode display = DisplayMode::None, SoundMode sound = SoundMode::None);

    /// Runs the one fixed step that writes the save file.
    void Save();
    /// Quits without saving and starts again on the same profile, with the scenes that LoadObjects had added.
    /// Nothing is restored until the next Step.
    void Restart();
    /// Plays a part in a forked process, of which only the files remain.
    static void InAnotherProcess(const std::function<void()>& play);
    static SaveState& Store() { return SaveManager::Instance()->CurrentSaveState; }

    /// Starts a routine on a runner of its own.
    static StoppableCoroutine StartRoutine(Routine routine);
    /// The same, and answers the fixed steps until it ended.
    int RunToEnd(Routine routine, int limit = 2000);

private:
    void StartProfile();
};

}
