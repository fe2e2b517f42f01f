#pragma once

#include "core/coroutines/WaitConditions.h"

namespace vessen::inline engine {
class Component;
}

namespace vessen::inline core {

/// What routines wait with: `co_await WaitUtils::WaitForSecondsFixed(0.5f);`. Time is the sum of the fixed steps
/// waited. A wait is saved with a SavableRoutine, as long as it holds no lambda.
namespace WaitUtils {

/// At least one step.
Routine WaitForSecondsFixed(float seconds);
/// No step when the condition holds already. Nothing tells whether it was the timeout, in seconds, that ended the wait.
Routine WaitUntilFixed(std::shared_ptr<WaitCondition> condition, std::optional<float> timeout = {});
Routine WaitUntilFixed(SavableFunction<bool> condition, std::optional<float> timeout = {});
/// Until the next value of a signal or event.
Routine ToYieldFixed(AnyStream stream);

/// Until all of them are complete, whatever its name suggests.
template <class... Each>
Routine WaitForOneOf(const Each&... conditions) {
    const auto all = std::make_shared<OneOfWaitCondition>();
    all->Conditions = {conditions...};
    return WaitUntilFixed(all);
}

/// These begin to watch now, for a wait that comes later.
std::shared_ptr<WaitCondition> Listen(SavableFunction<bool> function, CoroutineBehaviour& runner);
std::shared_ptr<WaitCondition> Listen(SavableFunction<AnyStream> getStream);
std::shared_ptr<WaitCondition> Listen(AnyStream stream);

/// A watch on the engine's own runner: it ends with its component and is never saved.
struct ConditionListener {
    std::function<bool()> Predicate;
    std::optional<float> TimeoutSeconds;
    /// Also after the timeout.
    bool Satisfied = false;

    /// One step if it is satisfied, and otherwise until the predicate holds.
    Routine Wait() const;
};

std::shared_ptr<ConditionListener> ListenForCondition(std::function<bool()> predicate, Component& coroutineLifetime,
                                                      std::optional<float> timeout = {});
std::shared_ptr<ConditionListener> ListenForCondition(AnyStream stream, Component& coroutineLifetime,
                                                      std::optional<float> timeout = {});

/// The routine whose step is executing will be saved.
bool InSavableCoroutine();

}

}
