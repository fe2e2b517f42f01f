/*
 * Collects the game's answers to achievement requests from its log and checks them for the
 * scenarios. A subscription appends each answer to a list that is never cleared; the checks read
 * it whole or from where the last ExpectNewlyUnlocked stopped. The routines first wait for the
 * game to reach a state, then check the answers, and the challenge goes on to measure four minutes
 * of output.
 */
#include "scenarios/Achievements.h"

#include "engine/system/Log.h"
#include "game/achievements/AchievementManager.h"
#include "game/achievements/LocalAchievements.h"
#include "game/economy/OutputTracker.h"
#include "game/goals/Challenges.h"

namespace vessen::inline script {
namespace {

// The first is cut from the front of a message, the second marks the end of a first unlock. Both
// have to match the game's log text to the letter, or no answer is recognised.
constexpr std::string_view Answer = "(AchievementManager) Oculus achievement update - Name: ",
                           JustUnlocked = " JustUnlocked: True";

}

// The handler captures this, so the object must stay where it is while subscribed. The
// subscription is the last member: the list exists before the first message and outlives the
// handler.
AchievementLog::AchievementLog()
    : logged(Log::OnMessage().Subscribe([this](const LogEntry& entry) {
          if (entry.Message.starts_with(Answer))
              answers.emplace_back(entry.Message.substr(Answer.size()));
      })) {}

void AchievementLog::ExpectOnlyUnlocked(std::string_view achievement, std::source_location caller) const {
    const std::string first = fmt::format("{} JustUnlocked: True", achievement),
                      again = fmt::format("{} JustUnlocked: False", achievement);
    // Looks at all answers since construction, whatever seen says. The first has to be the unlock
    // and the rest repeats of it; an empty list fails.
    const bool once =
        !answers.empty() && answers.front() == first &&
        std::ranges::all_of(answers | std::views::drop(1), [&](const std::string& answer) { return answer == again; });
    Expect(once, fmt::format("only {} to be unlocked, not [{}]", achievement, fmt::join(answers, "; ")), caller);
}

void AchievementLog::ExpectNewlyUnlocked(std::initializer_list<std::string_view> achievements,
                                         std::source_location caller) {
    std::vector<std::string> unlocked, expected;
    // Passes over the answers that earlier calls dealt with. Repeats, which end in False, are left
    // out.
    for (const std::string& answer : answers | std::views::drop(seen))
        if (answer.ends_with(JustUnlocked))
            unlocked.push_back(answer.substr(0, answer.size() - JustUnlocked.size()));
    for (const std::string_view achievement : achievements)
        expected.emplace_back(achievement);
    // Both sides are sorted, so the order of unlocking does not matter, but a name unlocked twice
    // still fails.
    std::ranges::sort(unlocked);
    std::ranges::sort(expected);
    Expect(unlocked == expected,
           fmt::format("[{}] to be unlocked, not [{}]", fmt::join(expected, ", "), fmt::join(unlocked, ", ")), caller);
    // Counts all answers, repeats included, so that the next call starts after them.
    seen = answers.size();
}

void AchievementLog::ExpectAllUnlocked(std::source_location caller) const {
    std::vector<std::string_view> missing;
    for (const Enumerator& achievement : Enumerators<AchievementID>()) {
        // Exactly one first unlock is wanted: none or two both put the name on the missing list.
        // The value numbered 0 is passed over.
        const bool answered = std::ranges::count(answers, fmt::format("{}{}", achievement.Name, JustUnlocked)) == 1;
        if (achievement.Number != 0 && (!answered || !Service<LocalAchievements>().IsUnlocked(achievement.Name)))
            missing.push_back(achievement.Name);
    }
    Expect(missing.empty(), fmt::format("every achievement, but [{}] are not unlocked", fmt::join(missing, ", ")),
           caller);
}

Routine Unlocks(AchievementLog& achievements, std::string_view achievement, float seconds) {
    // The view is used after each suspension, so the caller's text must last until the routine
    // ends. The formatted text is a temporary, which lives until the co_await is over.
    co_await WaitUntil([=] { return Service<LocalAchievements>().IsUnlocked(achievement); },
                       fmt::format("the achievement {}", achievement).c_str(), seconds);
    achievements.ExpectNewlyUnlocked({achievement});
}

Routine MeetTheChallenge(Player& player, const AchievementLog& achievements, std::string_view achievement,
                         ResourceFlavor fruit, float inFourMinutes) {
    co_await MeetTheChallenge(player, achievements, achievement, {{fruit, inFourMinutes}});
}

Routine MeetTheChallenge(Player& player, const AchievementLog& achievements, std::string_view achievement,
                         std::vector<std::pair<ResourceFlavor, float>> inFourMinutes) {
    const Ref<ChallengeGoalAchievement> challenge = Find<ChallengeGoalAchievement>("Room/Goals/Challenge");
    co_await WaitUntil([=] { return challenge->AreAllSatisfied(); }, "the challenge to be met", 90.0f);
    co_await player.LookAt(Find("Room/Goals/Challenge/Lines"));
    player.Shot("challenge");
    achievements.ExpectOnlyUnlocked(achievement);

    // Counted as they arrive, for a harvester may be banking them as fast.
    std::vector<float> delivered(inFourMinutes.size(), 0.0f);
    // Writes to delivered, which is declared first and so is destroyed after the subscription.
    // Flavors that are not in the list are ignored.
    const ScopedSubscription count =
        Find<OutputTracker>("Room/Collector")->ResourceGeneration.Subscribe([&](const ResourceAmount& amount) {
            for (size_t kind = 0; kind < inFourMinutes.size(); ++kind)
                if (amount.Flavor == inFourMinutes[kind].first)
                    delivered[kind] += amount.Number;
        });
    // 240 waits of 1 s make the four minutes, with the board checked before each wait.
    for (int second = 0; second < 240; ++second) {
        Expect(challenge->AreAllSatisfied(), fmt::format("the challenge to stay met after {} s", second));
        co_await Wait(1.0f);
    }
    // Compared after the whole time, so output that came in bursts still counts in full.
    for (size_t kind = 0; kind < inFourMinutes.size(); ++kind)
        ExpectEqual(delivered[kind], inFourMinutes[kind].second,
                    fmt::format("the {} of four minutes", EnumName(inFourMinutes[kind].first)));
}

}
