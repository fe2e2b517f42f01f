/*
 * Starts a story script, tracks whether it has ended, carries that through saves and supplies the
 * waits that scripts are built from. A run goes from Flow::Run into a FlowWrapper, which pauses on
 * the subclass's FlowScript and marks the flow finished when that is over. What Save writes and
 * Restore reads back depends on the settings given at construction, so the two must change
 * together. The waits hand a condition to WaitUtils; a HintedWait puts a text card around one.
 */
#include "game/story/Flow.h"

#include "core/coroutines/RunningCoroutine.h"
#include "core/coroutines/SavableRoutine.h"
#include "core/hud/TextCard.h"
#include "core/player/PlayerCloseTo.h"
#include "core/player/RealPlayer.h"
#include "engine/physics/Collider.h"

namespace vessen::inline game {

/// Runs a flow's script and marks the flow finished after it. Saved with the flow's routines when the flow saves them.
class FlowWrapper final : public SavableRoutine {
public:
    enum Pause { Script = 1 };
    VESSEN_NESTED_ENUM(Pause, Script);

    explicit FlowWrapper(Ref<Flow> flow = {}) : flow(flow) {}
    static void Describe(TypeInfo<FlowWrapper>& type) {
        type.Extends<SavableRoutine>().Field("flow", &FlowWrapper::flow);
    }

private:
    std::span<const Enumerator> Pauses() const override { return Enumerators<Pause>(); }
    // The first call comes with NotStarted and parks this routine on the script. The next comes
    // with Script, once the script is over, and falls through to the last line.
    void Resume(int from) override {
        if (from == NotStarted)
            return PauseAt(Script, flow->FlowScript());
        flow->flowState = Flow::FlowState::Finished;
    }

    Ref<Flow> flow;
};
VESSEN_REGISTER_AS(FlowWrapper, "Flow.Wrapper");

/// A wait that shows a text card while it lasts. A restored one shows its card again.
class HintedWait final : public SavableRoutine {
public:
    enum Pause { Waiting = 1 };
    VESSEN_NESTED_ENUM(Pause, Waiting);

    std::shared_ptr<WaitCondition> Condition;
    std::optional<float> Timeout;
    std::string Hint;
    Vector3 Position;
    float FontSize = 50.0f;
    std::optional<Vector3> Forward;
    /// The card's parent, so that a room that is left takes its hint with it. A restored wait has none.
    Ref<Transform> Owner;

    static void Describe(TypeInfo<HintedWait>& type) {
        type.Extends<SavableRoutine>()
            .Field("Condition", &HintedWait::Condition)
            .Field("Timeout", &HintedWait::Timeout)
            .Field("Hint", &HintedWait::Hint)
            .Field("Position", &HintedWait::Position)
            .Field("FontSize", &HintedWait::FontSize)
            .Field("Forward", &HintedWait::Forward);
    }

private:
    std::span<const Enumerator> Pauses() const override { return Enumerators<Pause>(); }
    void Resume(int from) override {
        if (from == NotStarted || !card) {
            card = TextCard::Spawn(Hint, Position, FontSize, Forward);
            if (Owner)
                card->GetTransform().SetParent(Owner);
            // Condition and Timeout are read only here, so they must be set before the routine
            // first runs.
            if (from == NotStarted)
                return PauseAt(Waiting, WaitUtils::WaitUntilFixed(Condition, Timeout));
        }
        // Reached whether the condition came true or the timeout ran out; the caller isn't told
        // which.
        TextCard::Return(card);
    }

    Ref<TextCard> card;
};
VESSEN_REGISTER_AS(HintedWait, "Flow.HintedWait");

// The base is built before any member, so MapSettings gets the constructor's parameter here, not
// the field of the same name, which has no value yet.
Flow::Flow(FlowSettings settings) : CoroutineBehaviour(MapSettings(settings)), settings(settings) {}

void Flow::Describe(TypeInfo<Flow>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("RunOnAwake", &Flow::RunOnAwake)
        .Field("WaitBeforeRun", &Flow::WaitBeforeRun)
        .Method("Run", &Flow::Run);
}

// SavableOnly and SaveFinished look alike to the base class. The difference between them is made
// in Save and Restore, where only SaveFinished has a flag.
CoroutineBehaviour::Settings Flow::MapSettings(FlowSettings settings) {
    switch (settings) {
    case FlowSettings::NoSaving:
        return Settings::NoSaving;
    case FlowSettings::SavableOnly:
    case FlowSettings::SaveFinished:
        return Settings::SavableOnly;
    case FlowSettings::SaveFlow:
        return Settings::SaveCoroutines;
    }
    // Reached only by a number cast to the enum, such as 7, since the four named settings have
    // returned above.
    throw Error("(Flow) [{}] is not a flow setting.", static_cast<int>(settings));
}

void Flow::Run() {
    runningFlow = MakeRoutine<FlowWrapper>(Ref<Flow>(this));
    // Set before the coroutine is handed over, so that Running can't overwrite the wrapper's
    // Finished, however soon the script ends.
    flowState = FlowState::Running;
    RunCoroutine(runningFlow);
}

Routine Flow::WaitUntilFinished() {
    return WaitUtils::WaitUntilFixed(BoundMethod{Ref<Flow>(this), "IsFinished"});
}

void Flow::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    // True on the first step alone. Setting RunOnAwake after that step no longer starts anything.
    if (!std::exchange(firstFixedUpdate, false))
        return;
    // The state check keeps a flow that was restored as finished, or that someone has already run,
    // from starting here. With SaveFinished, a flow saved halfway comes back as UnStarted and so
    // plays again from the top.
    if (RunOnAwake && flowState == FlowState::UnStarted)
        Run();
}

void Flow::Save(SaveState& state) {
    CoroutineBehaviour::Save(state);
    if (settings == FlowSettings::SaveFlow)
        state.Put("state", static_cast<int>(flowState));
    // A single flag is enough here: a run that was still going is not told apart from one that
    // never began.
    if (settings == FlowSettings::SaveFinished)
        state.Put("finished", flowState == FlowState::Finished);
    state.Put("WaitBeforeRun", WaitBeforeRun);
}

void Flow::Restore(SaveState& state) {
    // The base must go first: the search below looks through the coroutines that are running once
    // it has returned.
    CoroutineBehaviour::Restore(state);
    if (settings == FlowSettings::SaveFlow) {
        // Begins as the current state, so that if GetInto fills nothing in, the cast below changes
        // nothing.
        int saved = static_cast<int>(flowState);
        state.GetInto("state", saved);
        flowState = static_cast<FlowState>(saved);
        if (flowState == FlowState::Running) {
            const auto& routines = RunningCoroutines();
            // The handle itself is not in the save, so the run is recognised by the type of its
            // body. With several runs the first in the list is taken.
            const auto wrapper = std::ranges::find_if(routines, [](const auto& routine) {
                return std::dynamic_pointer_cast<FlowWrapper>(routine->Enumerator.Body()) != nullptr;
            });
            runningFlow = wrapper != routines.end() ? (*wrapper)->Enumerator : Routine();
            if (!runningFlow)
                Log::Error("The Flow was saved as 'Running', but couldn't find a Restored Coroutine.");
        }
    } else if (settings == FlowSettings::SaveFinished) {
        bool finished = false;
        if (state.GetInto("finished", finished) && finished)
            flowState = FlowState::Finished;
    }
    state.GetInto("WaitBeforeRun", WaitBeforeRun);
}

Routine Flow::WaitUntil(SavableFunction<bool> condition, std::optional<float> timeout) {
    return WaitUtils::WaitUntilFixed(std::move(condition), timeout);
}

Routine Flow::WaitUntil(std::shared_ptr<WaitCondition> condition, std::optional<float> timeout) {
    return WaitUtils::WaitUntilFixed(std::move(condition), timeout);
}

Routine Flow::WaitUntilPlayerCloseTo(const Vector3& position, float distance) {
    const auto close = std::make_shared<PlayerCloseTo>();
    close->Location = position;
    close->Distance = distance;
    return WaitUtils::WaitUntilFixed(close);
}

// Tied to this flow, which is why it isn't static like the stream overload below.
std::shared_ptr<WaitCondition> Flow::ListenForAsync(SavableFunction<bool> listener) {
    return WaitUtils::Listen(std::move(listener), *this);
}

std::shared_ptr<WaitCondition> Flow::ListenForAsync(SavableFunction<AnyStream> stream) {
    return WaitUtils::Listen(std::move(stream));
}

Routine Flow::WaitWithHint(SavableFunction<bool> condition, std::string hint, const Vector3& hintPosition,
                           float heightOffset, std::optional<float> timeout, float fontSize) {
    return WaitWithHint(std::make_shared<DelegateWaitCondition>(std::move(condition)), std::move(hint), hintPosition,
                        heightOffset, timeout, fontSize);
}

Routine Flow::WaitWithHint(std::shared_ptr<WaitCondition> condition, std::string hint, const Vector3& hintPosition,
                           float heightOffset, std::optional<float> timeout, float fontSize,
                           std::optional<Vector3> forwardDirection) {
    const auto wait = std::make_shared<HintedWait>();
    wait->Condition = std::move(condition);
    wait->Timeout = timeout;
    wait->Hint = std::move(hint);
    // The height is added once, here: a place at height 1.0 with an offset of 0.45 puts the card
    // at 1.45. It doesn't follow a thing that moves later.
    wait->Position = hintPosition + Axis::Up * heightOffset;
    wait->FontSize = fontSize;
    wait->Forward = forwardDirection;
    wait->Owner = Ref<Transform>(GetTransform());
    return Routine(wait);
}

// The PlayerHead has to sit on the collider's own object, while the RealPlayer may be further up
// the hierarchy. A head with no RealPlayer above it fails the second test.
bool Flow::IsPlayerHead(const Collider& collider) {
    return collider.GetComponent<PlayerHead>() && collider.GetComponentInParent<RealPlayer>();
}

Routine Flow::WaitForOneOf(std::vector<std::shared_ptr<WaitCondition>> conditions) {
    const auto all = std::make_shared<OneOfWaitCondition>();
    all->Conditions = std::move(conditions);
    return WaitUtils::WaitUntilFixed(all);
}

}
