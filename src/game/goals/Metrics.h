#pragma once

#include "game/economy/OutputTracker.h"
#include "game/economy/ThroughputAnalyzer.h"

namespace vessen::inline engine {
class Collider;
class TextBlock;
}

namespace vessen::inline core {
class AssistantRecordPlayer;
}

namespace vessen::inline game {

/// Something about a room that a challenge can set a target for.
class Metric : public Component {
public:
    /// Empty while nothing has been measured.
    ReactiveProperty<std::optional<float>> ValueStream;
    std::string UnitOfMeasure = "units";
    /// The unit after exactly one, where it differs ("clone"); empty: the same.
    std::string UnitOfOne;

    static void Describe(TypeInfo<Metric>& type);
    /// The amount with its unit: "1 clone", "2 clones", "--- clones" while nothing is measured.
    std::string Quantity(std::optional<float> value) const;

    virtual bool IsChallengeSatisfied(float challengeMeasure) const = 0;
};

/// Deliveries a minute, of which a challenge wants at least so many.
class ThroughputMetric final : public Metric {
public:
    /// Without one, the first in its room.
    Ref<OutputTracker> MachineOutput;

    static void Describe(TypeInfo<ThroughputMetric>& type);

    void SetMachineOutput(Ref<OutputTracker> output);
    bool IsChallengeSatisfied(float challengeMeasure) const override;

private:
    void Awake() override;
    void FixedUpdate() override { analyzer.value().Step(); }

    ScopedSubscription outputWatcher;
    std::optional<ThroughputAnalyzer> analyzer;
};

/// Clones at work, of which a challenge allows at most so many. Of a room's clones, only those whose heads are in its
/// working area count: the hub's nursery records into the Garden too, and its clones stay there.
class CloneNumberMetric final : public Metric {
public:
    enum class ReadFromStyle { Puzzle, RecordPlayer };
    VESSEN_NESTED_ENUM(ReadFromStyle, Puzzle, RecordPlayer);

    ReadFromStyle ReadFrom = ReadFromStyle::Puzzle;
    Ref<AssistantRecordPlayer> RecordPlayer;

    CloneNumberMetric() {
        UnitOfMeasure = "clones";
        UnitOfOne = "clone";
    }
    static void Describe(TypeInfo<CloneNumberMetric>& type);

    int CurrentClones() const;
    bool IsChallengeSatisfied(float challengeMeasure) const override;

private:
    void Awake() override;
    void FixedUpdate() override { ValueStream.SetValue(static_cast<float>(CurrentClones())); }

    /// The room's working area; without one, every clone of the room counts.
    Ref<Collider> workingArea;
};

/// Shows a metric's value and unit.
class MetricsDisplay final : public Component {
public:
    Ref<game::Metric> Metric;
    Ref<TextBlock> Text;

    static void Describe(TypeInfo<MetricsDisplay>& type);

private:
    void Awake() override;
};

}
