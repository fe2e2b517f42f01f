/*
 * Checks challenge lines against their metrics, shows their state, and unlocks an achievement when
 * a group of them is met. A change in a metric or in a prerequisite's Satisfied runs Refresh,
 * which publishes the line's own Satisfied; lines that depend on it and ChallengeGoalAchievement
 * listen to that, so one change can travel down a chain. Satisfied follows the present value,
 * while hasBeenSatisfied is saved and keeps the checkbox on.
 */
#include "game/goals/Challenges.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextBlock.h"

namespace vessen::inline game {
namespace {

constexpr std::string_view SaveKeyHasBeenSatisfied = "hasBeenSatisfied";

}

VESSEN_REGISTER(ChallengeItem);
VESSEN_REGISTER(ChallengeGoalAchievement);
VESSEN_REGISTER(ChallengeTextConstruction);

void ChallengeItem::Describe(TypeInfo<ChallengeItem>& type) {
    type.Extends<SavableBehaviour>()
        .Field("Metric", &ChallengeItem::Metric)
        .Field("Prerequisite", &ChallengeItem::Prerequisite)
        .Field("Text", &ChallengeItem::Text)
        .Field("Template", &ChallengeItem::Template)
        .Field("MetricMeasure", &ChallengeItem::MetricMeasure)
        .Field("BackgroundColorDisabled", &ChallengeItem::BackgroundColorDisabled)
        .Field("BackgroundColorUnlit", &ChallengeItem::BackgroundColorUnlit)
        .Field("BackgroundColorLit", &ChallengeItem::BackgroundColorLit)
        .Field("TextColorDisabled", &ChallengeItem::TextColorDisabled)
        .Field("TextColorLit", &ChallengeItem::TextColorLit)
        .Field("BackgroundRenderer", &ChallengeItem::BackgroundRenderer)
        .Field("CheckboxObject", &ChallengeItem::CheckboxObject);
}

void ChallengeItem::Awake() {
    SavableBehaviour::Awake();
    // The template is only known at run time, so fmt checks it here and throws if it is malformed.
    if (!Template.empty())
        Text->SetText(fmt::format(fmt::runtime(Template), MetricMeasure));
    Metric->ValueStream.Subscribe(this, [this](const auto&) { Refresh(); });
    if (Prerequisite)
        Prerequisite->Satisfied.Subscribe(this, [this](bool) { Refresh(); });
}

void ChallengeItem::Refresh() {
    const bool open = !Prerequisite || Prerequisite->Satisfied.Value();
    // A line whose prerequisite is not met counts as unmet, whatever its metric says. Satisfied
    // can therefore fall back to false when the prerequisite does.
    const bool met = open && Metric->IsChallengeSatisfied(static_cast<float>(MetricMeasure));
    Satisfied.SetValue(met);
    Text->SetColor(open ? TextColorLit : TextColorDisabled);
    BackgroundRenderer->Properties().SetColor("_BaseColor", met    ? BackgroundColorLit
                                                            : open ? BackgroundColorUnlit
                                                                   : BackgroundColorDisabled);
    // The exchange runs only when the line is met, so the flag is set and the sound played the
    // first time alone. A line restored as satisfied stays silent when it is met again.
    if (met && !std::exchange(hasBeenSatisfied, true))
        FmodAudio::PlayOneShot(FmodEvents::Misc_ChallengeGoalSuccess, GetTransform().Position());
    CheckboxObject->SetActive(hasBeenSatisfied);
}

void ChallengeItem::Save(SaveState& state) {
    state.Put(SaveKeyHasBeenSatisfied, hasBeenSatisfied);
}

void ChallengeItem::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto(SaveKeyHasBeenSatisfied, hasBeenSatisfied);
    // Sets the checkbox directly, since the saved flag must show even if the metric no longer
    // meets its target.
    CheckboxObject->SetActive(hasBeenSatisfied);
}

void ChallengeGoalAchievement::Describe(TypeInfo<ChallengeGoalAchievement>& type) {
    type.Field("ID", &ChallengeGoalAchievement::ID)
        .Field("RequiredChallenges", &ChallengeGoalAchievement::RequiredChallenges);
}

bool ChallengeGoalAchievement::AreAllSatisfied() const {
    // Asks for all lines to be met at the same moment; having been met once is not enough. An
    // empty list would count as satisfied, but OnEnable then subscribes to nothing and so never
    // unlocks.
    return std::ranges::all_of(RequiredChallenges,
                               [](const Ref<ChallengeItem>& line) { return line->Satisfied.Value(); });
}

void ChallengeGoalAchievement::OnEnable() {
    for (const Ref<ChallengeItem>& line : RequiredChallenges) {
        // Every line is watched because any of them may be the last to be met. If one drops out
        // and returns, Unlock is called again.
        subscriptions.emplace_back(line->Satisfied.Subscribe(this, [this](bool) {
            if (ID != AchievementID::None && AreAllSatisfied())
                AchievementManager::Unlock(ID);
        }));
    }
}

void ChallengeTextConstruction::Describe(TypeInfo<ChallengeTextConstruction>& type) {
    type.Field("PrependText", &ChallengeTextConstruction::PrependText)
        .Field("AppendText", &ChallengeTextConstruction::AppendText);
}

void ChallengeTextConstruction::OnLoaded() {
    // Needs a ChallengeItem at or above this object and a TextBlock at or below it; both are found
    // even while inactive. With no metric, a measure of 30 between "Make " and "!" reads "Make 30
    // units!".
    const ChallengeItem& line = *GetComponentInParent<ChallengeItem>(Inactive::Include);
    GetComponentInChildren<TextBlock>(Inactive::Include)
        ->SetText(fmt::format("{}{}{}", PrependText,
                              line.Metric ? line.Metric->Quantity(static_cast<float>(line.MetricMeasure))
                                          : fmt::format("{} units", line.MetricMeasure),
                              AppendText));
}

}
