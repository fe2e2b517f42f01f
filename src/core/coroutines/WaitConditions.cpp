/*
 * Implements the conditions that a waiting routine asks through IsComplete, and declares the
 * fields that a save keeps for them. The delegate, frame and combined conditions work out the
 * answer when asked, and the bool one reports a value set from outside. The polled and observable
 * ones latch a flag instead: Start sets a watch going, and the watch raises the flag. The watch
 * itself is not a declared field, so OnDecoded starts it anew unless the flag was already up.
 */
#include "core/coroutines/WaitConditions.h"

#include "core/coroutines/CoroutineBehaviour.h"
#include "core/harness/GameHarness.h"
#include "core/harness/VessenSystemScheduler.h"

namespace vessen::inline core {

VESSEN_REGISTER(DelegateWaitCondition);
VESSEN_REGISTER(BoolWaitCondition);
VESSEN_REGISTER(AfterFrameCondition);
VESSEN_REGISTER(OneOfWaitCondition);
VESSEN_REGISTER(PolledWaitCondition);
VESSEN_REGISTER(ObservableWaitCondition);

void DelegateWaitCondition::Describe(TypeInfo<DelegateWaitCondition>& type) {
    type.Extends<WaitCondition>().Field("isComplete", &DelegateWaitCondition::isComplete);
}

void BoolWaitCondition::Describe(TypeInfo<BoolWaitCondition>& type) {
    type.Extends<WaitCondition>().Field("Value", &BoolWaitCondition::Value);
}

void AfterFrameCondition::Describe(TypeInfo<AfterFrameCondition>& type) {
    type.Extends<WaitCondition>().Field("Frame", &AfterFrameCondition::frame);
}

bool AfterFrameCondition::IsComplete() const {
    return frame < GameHarness::FixedFrameCount();
}

void OneOfWaitCondition::Describe(TypeInfo<OneOfWaitCondition>& type) {
    type.Extends<WaitCondition>().Field("Conditions", &OneOfWaitCondition::Conditions);
}

bool OneOfWaitCondition::IsComplete() const {
    // An empty list counts as complete. The search stops at the first incomplete condition, so an
    // empty pointer behind it throws only when those before it are complete.
    return std::ranges::all_of(Conditions, [](const auto& condition) {
        if (!condition)
            throw Error("One of the conditions to wait for is empty.");
        return condition->IsComplete();
    });
}

void PolledWaitCondition::Describe(TypeInfo<PolledWaitCondition>& type) {
    type.Extends<WaitCondition>()
        .Field("polledFunction", &PolledWaitCondition::polledFunction)
        .Field("runner", &PolledWaitCondition::runner)
        .Field("Finished", &PolledWaitCondition::finished);
}

std::shared_ptr<PolledWaitCondition> PolledWaitCondition::Start(SavableFunction<bool> function,
                                                                CoroutineBehaviour& runner) {
    const auto condition = std::make_shared<PolledWaitCondition>();
    condition->polledFunction = std::move(function);
    condition->runner = runner;
    runner.RunUnsavedCoroutine(AsyncListen(condition));
    return condition;
}

void PolledWaitCondition::OnDecoded() {
    if (finished)
        return;
    // After the restore passes, one of which may still empty the runner.
    const auto resume = [runner = runner, self = weak_from_this()] { runner->RunUnsavedCoroutine(AsyncListen(self)); };
    VessenSystemScheduler::ScheduleSystem(runner, SystemExecutionTimeslot::PreGameplayInput, resume, {.RunOnce = true});
}

Routine PolledWaitCondition::AsyncListen(std::weak_ptr<PolledWaitCondition> condition) {
    // The lock lasts for one check and is released before the routine waits, so polling does not
    // keep an abandoned condition alive. Once the condition is gone, the routine ends.
    const auto isOver = [&condition] {
        const auto kept = condition.lock();
        return !kept || (kept->finished = kept->polledFunction());
    };
    while (!isOver())
        co_await WaitForFixedUpdate();
}

void ObservableWaitCondition::Describe(TypeInfo<ObservableWaitCondition>& type) {
    type.Extends<WaitCondition>()
        .Field("getObservable", &ObservableWaitCondition::getObservable)
        .Field("complete", &ObservableWaitCondition::complete);
}

std::shared_ptr<ObservableWaitCondition> ObservableWaitCondition::Start(SavableFunction<AnyStream> getter) {
    const auto condition = std::make_shared<ObservableWaitCondition>();
    condition->getObservable = std::move(getter);
    condition->Resubscribe();
    return condition;
}

void ObservableWaitCondition::Resubscribe() {
    if (complete)
        return;
    if (const AnyStream stream = getObservable()) {
        // The callback may hold a bare this because the subscription is a member and goes when the
        // condition does.
        subscription = stream.Subscribe([this] { complete = true; });
        return;
    }
    // A weak pointer lets a condition that nobody holds any more go while its retry is queued. The
    // retry runs once, and Resubscribe queues another if the getter still gives no stream.
    const auto retry = [self = weak_from_this()] {
        if (const auto kept = self.lock())
            kept->Resubscribe();
    };
    VessenSystemScheduler::ScheduleSystem(GameHarness::Instance(), SystemExecutionTimeslot::GameObjectInstantiation,
                                          retry, {.RunOnce = true});
}

}
