/*
 * Passes achievement requests on to LocalAchievements under the name of the enum member, and logs
 * both the request and its answer. The answer is queued there and reaches LogAnswer in a later run
 * of the engine loop's early stage, not before these calls return.
 */
#include "game/achievements/AchievementManager.h"

#include "engine/system/Log.h"
#include "engine/system/Service.h"
#include "game/achievements/LocalAchievements.h"

namespace vessen::inline game {
namespace {

void LogAnswer(const LocalAchievements::Answer& answer) {
    // An error code of zero means success; only then are the name and the unlocked flag worth
    // logging.
    if (answer.ErrorCode)
        Log::Error("(AchievementManager) Oculus achievement error - Code: {} Message: {}", answer.ErrorCode,
                   answer.Message);
    else
        Log::Info("(AchievementManager) Oculus achievement update - Name: {} JustUnlocked: {}", answer.Name,
                  answer.JustUnlocked ? "True" : "False");
}

}

void AchievementManager::Unlock(AchievementID id) {
    Log::Info("(AchievementManager) Unlocking: {}", EnumName(id));
    Service<LocalAchievements>().Unlock(EnumName(id), LogAnswer);
}

// The count is added to the stored total and does not replace it: 3 and then 2 make 5.
void AchievementManager::AddCount(AchievementID id, uint64_t count) {
    Log::Info("(AchievementManager) Adding: {} to: {}", count, EnumName(id));
    Service<LocalAchievements>().AddCount(EnumName(id), count, LogAnswer);
}

}
