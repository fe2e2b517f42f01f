#pragma once

#include "engine/reflect/Signal.h"
#include "engine/reflect/TypeInfo.h"

namespace vessen::inline core {

/// A method of an object, by the name that its class's Describe gives it.
struct BoundMethod {
    Ref<Object> Target;
    std::string Method;

    static void Describe(TypeInfo<BoundMethod>& type);
    /// Throws unless there is such a method, which takes nothing and gives that type.
    void Call(const FieldType& resultType, void* result) const;
    /// Logs that a lambda cannot be saved, and gives what is written in its place.
    static Value RefuseLambda(const std::type_info& lambda);
};

/// A lambda or, where it must survive a save, a BoundMethod of an object with an identity.
template <class Result>
class SavableFunction {
public:
    SavableFunction() = default;
    SavableFunction(BoundMethod method) : method(std::move(method)) {}
    template <class F>
    requires(!std::is_same_v<F, SavableFunction> && std::is_invocable_r_v<Result, F&>) SavableFunction(F function)
        : lambda(std::move(function)) {}

    explicit operator bool() const { return lambda || !method.Method.empty(); }

    Result operator()() const {
        if (lambda)
            return lambda();
        Result result{};
        method.Call(TypeOf<Result>(), &result);
        return result;
    }

private:
    friend Codec<SavableFunction>;

    std::function<Result()> lambda;
    BoundMethod method;
};

/// A signal or event whose values do not matter, or none. It points at the signal, so do not keep it.
class AnyStream {
public:
    AnyStream() = default;
    template <class T>
    AnyStream(const Signal<T>& signal) : AnyStream(&signal) {}
    template <class T>
    AnyStream(const Signal<T>* signal) {
        if (signal)
            subscribe = [signal](std::function<void()> listener) { return signal->Subscribe(std::move(listener)); };
    }

    /// So that a declared method may give one.
    static void Describe(TypeInfo<AnyStream>&) {}

    explicit operator bool() const { return static_cast<bool>(subscribe); }
    [[nodiscard]] Subscription Subscribe(std::function<void()> listener) const {
        return subscribe(std::move(listener));
    }

private:
    std::function<Subscription(std::function<void()>)> subscribe;
};

}

namespace vessen::inline engine {

template <class Result>
struct Codec<SavableFunction<Result>> {
    static void Read(SavableFunction<Result>& target, const Value& value, Reader& reader) {
        target = {};
        if (!value.IsNull())
            ReadValue(target.method, value, reader);
    }
    static Value Write(const SavableFunction<Result>& source, Writer& writer) {
        return source.lambda ? BoundMethod::RefuseLambda(source.lambda.target_type())
                             : WriteValue(source.method, writer);
    }
};

}
