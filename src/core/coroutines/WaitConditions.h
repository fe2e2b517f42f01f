#pragma once

#include "core/coroutines/SavableFunction.h"
#include "core/serialization/IdentityArchives.h"
#include "engine/scene/Routine.h"

namespace vessen::inline core {

class CoroutineBehaviour;

/// Something that a routine can wait for through WaitUtils::WaitUntilFixed. Its declared fields are saved with the
/// routine.
class WaitCondition : public DecodingHook {
public:
    static void Describe(TypeInfo<WaitCondition>& type) { type.Extends<DecodingHook>(); }
    virtual bool IsComplete() const = 0;
};

class DelegateWaitCondition final : public WaitCondition {
public:
    explicit DelegateWaitCondition(SavableFunction<bool> isComplete = {}) : isComplete(std::move(isComplete)) {}
    static void Describe(TypeInfo<DelegateWaitCondition>& type);
    bool IsComplete() const override { return isComplete(); }

private:
    SavableFunction<bool> isComplete;
};

class BoolWaitCondition final : public WaitCondition {
public:
    bool Value = false;

    static void Describe(TypeInfo<BoolWaitCondition>& type);
    bool IsComplete() const override { return Value; }
};

/// Complete from the fixed step after the given one.
class AfterFrameCondition final : public WaitCondition {
public:
    explicit AfterFrameCondition(int frame = 0) : frame(frame) {}
    static void Describe(TypeInfo<AfterFrameCondition>& type);
    bool IsComplete() const override;

private:
    int frame;
};

/// Complete when all of them are, whatever its name suggests.
class OneOfWaitCondition final : public WaitCondition {
public:
    std::vector<std::shared_ptr<WaitCondition>> Conditions;

    static void Describe(TypeInfo<OneOfWaitCondition>& type);
    bool IsComplete() const override;
};

/// Complete from the first time that its function was true. The runner asks each fixed step, while the condition is
/// kept.
class PolledWaitCondition final : public WaitCondition, public std::enable_shared_from_this<PolledWaitCondition> {
public:
    static std::shared_ptr<PolledWaitCondition> Start(SavableFunction<bool> function, CoroutineBehaviour& runner);
    static void Describe(TypeInfo<PolledWaitCondition>& type);
    bool IsComplete() const override { return finished; }

private:
    void OnDecoded() override;
    static Routine AsyncListen(std::weak_ptr<PolledWaitCondition> condition);

    SavableFunction<bool> polledFunction;
    Ref<CoroutineBehaviour> runner;
    bool finished = false;
};

/// Complete from the first value of a signal or event. While the getter gives none, it is asked again every fixed step.
class ObservableWaitCondition final : public WaitCondition,
                                      public std::enable_shared_from_this<ObservableWaitCondition> {
public:
    static std::shared_ptr<ObservableWaitCondition> Start(SavableFunction<AnyStream> getter);
    static void Describe(TypeInfo<ObservableWaitCondition>& type);
    bool IsComplete() const override { return complete; }

private:
    void OnDecoded() override { Resubscribe(); }
    void Resubscribe();

    SavableFunction<AnyStream> getObservable;
    ScopedSubscription subscription;
    bool complete = false;
};

}
