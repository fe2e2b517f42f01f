/*
 * Unlocks achievements and reads the answers from the log, which come a step after the call, both
 * across a restart and with a damaged store.
 */
#include "game/achievements/AchievementManager.h"
#include "game/achievements/LocalAchievements.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

using AchievementsTest = EngineTest;

TEST_F(AchievementsTest, OnlyTheFirstUnlockIsNewAndTheAnswerComesLater) {
    // The second pass follows a Restart, so "False" shows that the first unlock was stored.
    for (const std::string isNew : {"True", "False"}) {
        AchievementManager::Unlock(AchievementID::PlayPianoSong);
        EXPECT_THAT(log.Take(LogLevel::Info), testing::Not(Contains(HasSubstr("JustUnlocked"))));
        Step();
        EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr("Name: PlayPianoSong JustUnlocked: " + isNew)));
        AchievementManager::AddCount(AchievementID::PlayPianoSong, 2);
        Restart();
    }
}

TEST_F(AchievementsTest, ADamagedFileIsKeptAndWhatCannotBeStoredIsNotUnlocked) {
    const Path file = config.DataFolder / "Achievements.json";
    Files::Write(file, "{\"Cut");
    // A directory under the temporary file's name makes storing the unlock fail, while the damaged
    // text must still be kept under its new name.
    std::filesystem::create_directory(file.string() + ".tmp");
    AchievementManager::Unlock(AchievementID::StoryComplete);
    Step();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("Could not read"), HasSubstr("Achievements.json.damaged]: parse"),
                            HasSubstr("achievement error - Code: 1")));
    EXPECT_FALSE(Service<LocalAchievements>().IsUnlocked("StoryComplete"));
    EXPECT_EQ(Files::Read(file.string() + ".damaged"), "{\"Cut");
}

}
}
