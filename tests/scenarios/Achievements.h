#pragma once

#include "game/economy/ResourceFlavor.h"
#include "script/Player.h"

namespace vessen::inline script {

/// The answers to the game's achievement requests, from its log, for as long as this lives.
class AchievementLog {
public:
    AchievementLog();

    /// This one was unlocked, and no other: a request again, once a challenge is met again, only says it was.
    void ExpectOnlyUnlocked(std::string_view achievement,
                            std::source_location caller = std::source_location::current()) const;

    /// These were unlocked since the last call, each for the first time, and no other was.
    void ExpectNewlyUnlocked(std::initializer_list<std::string_view> achievements,
                             std::source_location caller = std::source_location::current());
    /// Each of the game's achievements has been unlocked while this lived, and is kept as unlocked.
    void ExpectAllUnlocked(std::source_location caller = std::source_location::current()) const;

private:
    std::vector<std::string> answers;
    /// How many answers the last ExpectNewlyUnlocked had seen.
    size_t seen = 0;
    ScopedSubscription logged;
};

/// Until the game has unlocked it, which it does once, from play; then its log's answer.
Routine Unlocks(AchievementLog& achievements, std::string_view achievement, float seconds = 120.0f);

/// With a machine running in a room: until its board "Room/Goals/Challenge" is met, which unlocks this achievement and
/// no other; then four minutes in which it stays met and the collector "Room/Collector" takes in so many of the fruit.
Routine MeetTheChallenge(Player& player, const AchievementLog& achievements, std::string_view achievement,
                         ResourceFlavor fruit, float inFourMinutes);
/// The same for a room that makes several kinds, with so many of each in the four minutes.
Routine MeetTheChallenge(Player& player, const AchievementLog& achievements, std::string_view achievement,
                         std::vector<std::pair<ResourceFlavor, float>> inFourMinutes);

}
