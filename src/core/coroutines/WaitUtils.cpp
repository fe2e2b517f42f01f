/*
 * Builds the waits that routines await, each a SavableRoutine that continues from its declared
 * fields and its pause. SecondsWait adds up fixed steps, and ConditionWait asks a WaitCondition
 * once a step, so functions and streams are first wrapped in a condition. The Listen calls return
 * such a condition for a later wait. ListenForCondition runs a wait as a coroutine on a component
 * and reports through a shared ConditionListener.
 */
#include "core/coroutines/WaitUtils.h"

#include "core/coroutines/RunningCoroutine.h"
#include "core/coroutines/SavableRoutine.h"

namespace vessen::inline core {
namespace {

class SecondsWait final : public SavableRoutine {
public:
    // Saves hold this name, so after a rename GetState would find no pause for an older save.
    enum Pause { Waiting = 1 };
    VESSEN_NESTED_ENUM(Pause, Waiting);

    explicit SecondsWait(float seconds = 0.0f) : seconds(seconds) {}

    static void Describe(TypeInfo<SecondsWait>& type) {
        type.Extends<SavableRoutine>().Field("seconds", &SecondsWait::seconds).Field("total", &SecondsWait::total);
    }

private:
    std::span<const Enumerator> Pauses() const override { return Enumerators<Pause>(); }

    void Resume(int from) override {
        // The first run pauses without adding time, so even zero seconds take one step. With 0.05
        // s and steps of 0.02 s the total goes 0.02, 0.04, 0.06, and the wait ends at the third
        // step.
        if (from == NotStarted || (total += Time::FixedDeltaTime()) < seconds)
            PauseAt(Waiting, WaitForFixedUpdate());
    }

    float seconds;
    double total = 0.0;
};

class ConditionWait final : public SavableRoutine {
public:
    enum Pause { Waiting = 1, Trailing };
    VESSEN_NESTED_ENUM(Pause, Waiting, Trailing);

    explicit ConditionWait(std::shared_ptr<WaitCondition> condition = {}, std::optional<float> timeout = {})
        : condition(std::move(condition)), timeout(timeout) {}

    static void Describe(TypeInfo<ConditionWait>& type) {
        type.Extends<SavableRoutine>()
            .Field("condition", &ConditionWait::condition)
            .Field("timeout", &ConditionWait::timeout)
            .Field("total", &ConditionWait::total);
    }

private:
    std::span<const Enumerator> Pauses() const override { return Enumerators<Pause>(); }

    void Resume(int from) override {
        if (from == Trailing)
            return;
        if (!condition)
            throw Error("There is no condition to wait for.");
        if (from == Waiting)
            total += Time::FixedDeltaTime();
        // The timeout is tested first: once total reaches it the condition is not asked again, and
        // a timeout of zero ends the wait without asking at all. A wait that is over while no
        // RunningCoroutine is executing takes one trailing step more.
        if ((!timeout || total < *timeout) && !condition->IsComplete())
            PauseAt(Waiting, WaitForFixedUpdate());
        else if (!RunningCoroutine::CurrentlyExecuting())
            PauseAt(Trailing, WaitForFixedUpdate());
    }

    std::shared_ptr<WaitCondition> condition;
    std::optional<float> timeout;
    double total = 0.0;
};

Routine StartListeningForCondition(std::shared_ptr<WaitUtils::ConditionListener> listener) {
    co_await WaitUtils::WaitUntilFixed(listener->Predicate, listener->TimeoutSeconds);
    listener->Satisfied = true;
}

}

VESSEN_REGISTER_AS(SecondsWait, "WaitUtils.WaitForSecondsFixed");
VESSEN_REGISTER_AS(ConditionWait, "WaitUtils.WaitUntilFixed");

Routine WaitUtils::WaitForSecondsFixed(float seconds) {
    return MakeRoutine<SecondsWait>(seconds);
}

Routine WaitUtils::WaitUntilFixed(std::shared_ptr<WaitCondition> condition, std::optional<float> timeout) {
    return MakeRoutine<ConditionWait>(std::move(condition), timeout);
}

Routine WaitUtils::WaitUntilFixed(SavableFunction<bool> condition, std::optional<float> timeout) {
    return WaitUntilFixed(std::make_shared<DelegateWaitCondition>(std::move(condition)), timeout);
}

Routine WaitUtils::ToYieldFixed(AnyStream stream) {
    // Listening begins in this call, so a value that comes before the routine's first step still
    // counts.
    return WaitUntilFixed(Listen(std::move(stream)));
}

std::shared_ptr<WaitCondition> WaitUtils::Listen(SavableFunction<bool> function, CoroutineBehaviour& runner) {
    return PolledWaitCondition::Start(std::move(function), runner);
}

std::shared_ptr<WaitCondition> WaitUtils::Listen(SavableFunction<AnyStream> getStream) {
    return ObservableWaitCondition::Start(std::move(getStream));
}

std::shared_ptr<WaitCondition> WaitUtils::Listen(AnyStream stream) {
    if (!stream)
        throw Error("There is no stream to listen to.");
    // The stream is captured in a lambda, so a wait on this condition cannot be saved.
    return ObservableWaitCondition::Start([stream] { return stream; });
}

Routine WaitUtils::ConditionListener::Wait() const {
    // A wait of zero seconds gives the single step. TimeoutSeconds is not passed on, so the other
    // wait has no time limit.
    return Satisfied ? WaitForSecondsFixed(0.0f) : WaitUntilFixed(Predicate);
}

std::shared_ptr<WaitUtils::ConditionListener> WaitUtils::ListenForCondition(std::function<bool()> predicate,
                                                                            Component& coroutineLifetime,
                                                                            std::optional<float> timeout) {
    const auto listener = std::make_shared<ConditionListener>(ConditionListener{std::move(predicate), timeout});
    coroutineLifetime.StartCoroutine(StartListeningForCondition(listener));
    return listener;
}

std::shared_ptr<WaitUtils::ConditionListener>
WaitUtils::ListenForCondition(AnyStream stream, Component& coroutineLifetime, std::optional<float> timeout) {
    // The predicate owns the condition and with it the subscription. The flag stays up once
    // raised, so a value that arrives between two steps is not missed.
    return ListenForCondition([heard = Listen(std::move(stream))] { return heard->IsComplete(); }, coroutineLifetime,
                              timeout);
}

bool WaitUtils::InSavableCoroutine() {
    const RunningCoroutine* executing = RunningCoroutine::CurrentlyExecuting();
    return executing && executing->Meta.SavingEnabled;
}

}
