/*
 * Measures a room's throughput and its clones, and publishes each figure through ValueStream,
 * which displays listen to and challenges compare with their targets. Throughput is fed by
 * delivery events and advanced by fixed steps, whereas clones are simply counted anew at each
 * fixed step. An empty value means no measurement yet, and satisfies neither kind of challenge.
 */
#include "game/goals/Metrics.h"

#include "core/assistants/Assistant.h"
#include "core/player/PlayerRig.h"
#include "core/records/AssistantRecord.h"
#include "core/records/AssistantRecordPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextBlock.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PuzzleArea.h"

namespace vessen::inline game {

VESSEN_REGISTER(ThroughputMetric);
VESSEN_REGISTER(CloneNumberMetric);
VESSEN_REGISTER(MetricsDisplay);

void Metric::Describe(TypeInfo<Metric>& type) {
    type.Field("UnitOfMeasure", &Metric::UnitOfMeasure).Field("UnitOfOne", &Metric::UnitOfOne);
}

std::string Metric::Quantity(std::optional<float> value) const {
    // An empty optional never equals 1, so an unmeasured value takes the general unit.
    const std::string& unit = value == 1.0f && !UnitOfOne.empty() ? UnitOfOne : UnitOfMeasure;
    return fmt::format("{} {}", value ? fmt::to_string(*value) : "---", unit);
}

void ThroughputMetric::Describe(TypeInfo<ThroughputMetric>& type) {
    type.Extends<Metric>().Field("MachineOutput", &ThroughputMetric::MachineOutput);
}

void ThroughputMetric::Awake() {
    const Ref<PlatformContent> room = GetComponentInParent<PlatformContent>();
    // A tracker that is already set wins over the search; outside a room it may stay null.
    SetMachineOutput(MachineOutput || !room ? MachineOutput : room->GetComponentInChildren<OutputTracker>());
}

void ThroughputMetric::SetMachineOutput(Ref<OutputTracker> output) {
    MachineOutput = output;
    // Built even for a null output, since FixedUpdate calls value() on it, which throws when
    // empty. A change of tracker starts a fresh measurement.
    analyzer.emplace(ThroughputAnalyzer::WindowType::FixedWindow, 10.0f, 0.1f);
    outputWatcher = output ? output->ResourceGeneration.Subscribe(
                                 this, [this](const ResourceAmount& made) { analyzer->Next(made.Number); })
                           : Subscription();
    // The analyzer reports per second, while targets and displays use minutes: 0.5 becomes 30. An
    // empty rate is passed on as empty, not as zero.
    analyzer->ThroughputPerSecond.Subscribe(this, [this](std::optional<float> perSecond) {
        ValueStream.SetValue(perSecond ? std::optional<float>(ResourceRate{*perSecond}.RatePerMinute()) : std::nullopt);
    });
}

bool ThroughputMetric::IsChallengeSatisfied(float challengeMeasure) const {
    // An empty optional orders below every number, so an unmeasured rate fails even a target of 0.
    return ValueStream.Value() >= challengeMeasure;
}

void CloneNumberMetric::Describe(TypeInfo<CloneNumberMetric>& type) {
    type.Extends<Metric>()
        .Field("ReadFrom", &CloneNumberMetric::ReadFrom)
        .Field("RecordPlayer", &CloneNumberMetric::RecordPlayer);
}

void CloneNumberMetric::Awake() {
    if (const Ref<PlatformContent> room = GetComponentInParent<PlatformContent>())
        if (const Ref<PuzzleArea> area = room->GetComponentInChildren<PuzzleArea>())
            workingArea = area->GetComponent<Collider>();
}

// In Puzzle style this must sit below a PlatformContent; the RecordPlayer style needs RecordPlayer
// set, but gives 0 while it has no record.
int CloneNumberMetric::CurrentClones() const {
    switch (ReadFrom) {
    case ReadFromStyle::Puzzle: {
        const RecordingContext& context = *GetComponentInParent<PlatformContent>()->Context;
        if (!workingArea)
            return context.AssistantCount();
        return context.AssistantCount([this](const Assistant& clone) {
            const Vector3 head = clone.Rig().Head->GetTransform().Position();
            // The closest point of the area equals the head itself only if the head is not outside
            // it.
            return workingArea->ClosestPoint(head) == head;
        });
    }
    case ReadFromStyle::RecordPlayer:
        return RecordPlayer->Record ? RecordPlayer->Record->Context->AssistantCount() : 0;
    }
    throw Error("Invalid enum (ReadFrom [{}]).", static_cast<int>(ReadFrom));
}

bool CloneNumberMetric::IsChallengeSatisfied(float challengeMeasure) const {
    // The first test is needed because an empty value would pass the second. It also rules out an
    // empty room: with a target of 3, counts of 1 to 3 pass, 0 and 4 do not.
    return ValueStream.Value() > 0.0f && ValueStream.Value() <= challengeMeasure;
}

void MetricsDisplay::Describe(TypeInfo<MetricsDisplay>& type) {
    type.Field("Metric", &MetricsDisplay::Metric).Field("Text", &MetricsDisplay::Text);
}

void MetricsDisplay::Awake() {
    Metric->ValueStream.Subscribe(this, [this](std::optional<float> value) { Text->SetText(Metric->Quantity(value)); });
}

}
