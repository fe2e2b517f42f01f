#include "scenarios/Achievements.h"

#include "engine/system/Log.h"
#include "game/economy/OutputTracker.h"
#include "game/goals/Challenges.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view Answer = "(AchievementManager) Oculus achievement update - Name: ";

}

AchievementLog::AchievementLog()
    : logged(Log::OnMessage().Subscribe([this](const LogEntry& entry) {
          if (entry.Message.starts_with(Answer))
              answers.emplace_back(entry.Message.substr(Answer.size()));
      })) {}

void AchievementLog::ExpectOnlyUnlocked(std::string_view achievement, std::source_location caller) const {
    const std::string first = fmt::format("{} JustUnlocked: True", achievement),
                      again = fmt::format("{} JustUnlocked: False", achievement);
    const bool once =
        !answers.empty() && answers.front() == first &&
        std::ranges::all_of(answers | std::views::drop(1), [&](const std::string& answer) { return answer == again; });
    Expect(once, fmt::format("only {} to be unlocked, not [{}]", achievement, fmt::join(answers, "; ")), caller);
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
    const ScopedSubscription count =
        Find<OutputTracker>("Room/Collector")->ResourceGeneration.Subscribe([&](const ResourceAmount& amount) {
            for (size_t kind = 0; kind < inFourMinutes.size(); ++kind)
                if (amount.Flavor == inFourMinutes[kind].first)
                    delivered[kind] += amount.Number;
        });
    for (int second = 0; second < 240; ++second) {
        Expect(challenge->AreAllSatisfied(), fmt::format("the challenge to stay met after {} s", second));
        co_await Wait(1.0f);
    }
    for (size_t kind = 0; kind < inFourMinutes.size(); ++kind)
        ExpectEqual(delivered[kind], inFourMinutes[kind].second,
                    fmt::format("the {} of four minutes", EnumName(inFourMinutes[kind].first)));
}

}
