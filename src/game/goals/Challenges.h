#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "game/achievements/AchievementManager.h"
#include "game/goals/Metrics.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline game {

/// One line of a challenge board: lit while its target is met, and checked for good once it has been.
class ChallengeItem final : public SavableBehaviour {
public:
    Ref<game::Metric> Metric;
    /// Optional: this line counts only while that one is met.
    Ref<ChallengeItem> Prerequisite;
    Ref<TextBlock> Text;
    /// The text, with the target in place of "{0}". Without one the text stays as it is.
    std::string Template;
    int MetricMeasure = 0;
    Color BackgroundColorDisabled, BackgroundColorUnlit, BackgroundColorLit, TextColorDisabled, TextColorLit;
    Ref<Renderer> BackgroundRenderer;
    Ref<GameObject> CheckboxObject;
    ReactiveProperty<bool> Satisfied;

    static void Describe(TypeInfo<ChallengeItem>& type);

    void Refresh();
    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;

    bool hasBeenSatisfied = false;
};

/// Unlocks an achievement whenever all its lines are met at once.
class ChallengeGoalAchievement final : public Component {
public:
    AchievementID ID = AchievementID::None;
    std::vector<Ref<ChallengeItem>> RequiredChallenges;

    static void Describe(TypeInfo<ChallengeGoalAchievement>& type);

    bool AreAllSatisfied() const;

private:
    void OnEnable() override;
    void OnDisable() override { subscriptions.clear(); }

    std::vector<ScopedSubscription> subscriptions;
};

/// Writes the label of the line above it from that line's target and unit.
class ChallengeTextConstruction final : public Component {
public:
    std::string PrependText, AppendText;

    static void Describe(TypeInfo<ChallengeTextConstruction>& type);

    void OnLoaded() override;
};

}
