#pragma once

#include "core/coroutines/CoroutineBehaviour.h"

namespace vessen::inline engine {
class Collider;
}

namespace vessen::inline game {

/// One scripted sequence of the story: it waits for the player, then rings the radio, shows a hint or opens a door.
/// A subclass writes FlowScript, which runs once, in fixed steps, from Run or by itself on its first step.
class Flow : public CoroutineBehaviour {
public:
    enum class FlowSettings { NoSaving = 0, SavableOnly = 1, SaveFinished = 2, SaveFlow = 3 };
    VESSEN_NESTED_ENUM(FlowSettings, NoSaving, SavableOnly, SaveFinished, SaveFlow);
    enum class FlowState { UnStarted = 0, Running = 1, Finished = 2 };
    VESSEN_NESTED_ENUM(FlowState, UnStarted, Running, Finished);

    bool RunOnAwake = false;
    /// Kept through saves; nothing reads it.
    bool WaitBeforeRun = false;

    /// Whether it finished is what it saves, unless a subclass chooses otherwise. SaveFlow needs a savable script.
    explicit Flow(FlowSettings settings = FlowSettings::SaveFinished);
    static void Describe(TypeInfo<Flow>& type);

    /// Starts a run, whatever the state: a second call makes a second run.
    void Run();
    bool IsStarted() const { return flowState != FlowState::UnStarted; }
    bool IsFinished() const { return flowState == FlowState::Finished; }
    FlowState GetState() const { return flowState; }
    Routine WaitUntilFinished();

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

    /// Of the real player, not a clone's.
    static bool IsPlayerHead(const Collider& collider);

protected:
    virtual Routine FlowScript() = 0;
    void FixedUpdate() override;

    static Routine WaitUntil(SavableFunction<bool> condition, std::optional<float> timeout = {});
    static Routine WaitUntil(std::shared_ptr<WaitCondition> condition, std::optional<float> timeout = {});
    /// Along the floor, m.
    static Routine WaitUntilPlayerCloseTo(const Vector3& position, float distance);
    /// These listen from now on, for a wait or a test of IsComplete later.
    std::shared_ptr<WaitCondition> ListenForAsync(SavableFunction<bool> listener);
    static std::shared_ptr<WaitCondition> ListenForAsync(SavableFunction<AnyStream> stream);
    /// Shows a card with the hint, heightOffset above the place, until the wait ends. The card goes with the flow's
    /// object, should that be destroyed first.
    Routine WaitWithHint(SavableFunction<bool> condition, std::string hint, const Vector3& hintPosition,
                         float heightOffset, std::optional<float> timeout = {}, float fontSize = 36.0f);
    Routine WaitWithHint(std::shared_ptr<WaitCondition> condition, std::string hint, const Vector3& hintPosition,
                         float heightOffset, std::optional<float> timeout = {}, float fontSize = 50.0f,
                         std::optional<Vector3> forwardDirection = {});
    /// Until every one of them is complete.
    static Routine WaitForOneOf(std::vector<std::shared_ptr<WaitCondition>> conditions);
    /// Until the first value that matches, of those that come after the wait begins. Not saved.
    template <class T>
    static Routine WaitForFirst(const Signal<T>& stream, std::function<bool(const T&)> matches = {}) {
        const auto seen = std::make_shared<bool>(false);
        const ScopedSubscription subscription = stream.Subscribe([seen, matches](const T& value) {
            if (!matches || matches(value))
                *seen = true;
        });
        co_await WaitUtils::WaitUntilFixed([seen] { return *seen; });
    }

private:
    friend class FlowWrapper;

    static Settings MapSettings(FlowSettings settings);

    const FlowSettings settings;
    bool firstFixedUpdate = true;
    FlowState flowState = FlowState::UnStarted;
    Routine runningFlow;
};

}
