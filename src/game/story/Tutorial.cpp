/*
 * Reads and writes one global flag in the current save state; a missing flag counts as false.
 */
#include "game/story/Tutorial.h"

#include "core/serialization/SaveManager.h"

namespace vessen::inline game {

bool IsTutorialComplete() {
    return SaveManager::Instance()->CurrentSaveState.GetGlobal<bool>(TutorialCompleteKey).value_or(false);
}

void MarkTutorialComplete() {
    SaveManager::Instance()->CurrentSaveState.PutGlobal(TutorialCompleteKey, true);
}

}
