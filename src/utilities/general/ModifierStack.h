#pragma once

#include "engine/system/Error.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <source_location>
#include <span>

namespace vessen::inline utilities {

template <class T>
class ModifierStack;

/// A handle to one override on a ModifierStack, or to none. Dropping it leaves the layer in place, and it may outlive
/// the stack.
template <class T>
class ModifierLayer {
public:
    ModifierLayer() = default;

    explicit operator bool() const { return state != nullptr; }
    bool operator==(const ModifierLayer&) const = default;

    const T& Value() const { return Require().Value; }
    /// The stack reports its value, changed or not.
    void SetValue(T value) const {
        Require().Value = std::move(value);
        if (const auto stack = state->Stack.lock())
            (*stack)->OnValuePossiblyChanged();
    }

private:
    friend ModifierStack<T>;

    struct State {
        T Value;
        int Priority;
        std::weak_ptr<ModifierStack<T>*> Stack;
        std::source_location AddedAt;  ///< for the debugger: who left this layer behind
    };

    State& Require() const {
        if (!state)
            throw Error("Used a modifier layer that was never added.");
        return *state;
    }

    std::shared_ptr<State> state;
};

/// A value that several parts of the game override without knowing of each other. The top layer decides it, unless the
/// owner combines them all.
template <class T>
class ModifierStack {
public:
    /// Bottom first.
    using Layers = std::span<const ModifierLayer<T>>;

    explicit ModifierStack(T baseValue, std::function<void(T)> onValueUpdate = {},
                           std::function<T(Layers)> combinationFunction = {})
        : onValueUpdate(std::move(onValueUpdate)), combinationFunction(std::move(combinationFunction)) {
        Insert(std::move(baseValue), 0, {});
    }
    ModifierStack(const ModifierStack&) = delete;

    T Get() const { return combinationFunction ? combinationFunction(layers) : layers.back().Value(); }
    const T& BaseValue() const { return layers.front().Value(); }
    void SetBaseValue(T value) { ModifierLayer<T>(layers.front()).SetValue(std::move(value)); }

    /// It goes above every layer of equal or lower priority.
    ModifierLayer<T> AddOverrideLayer(T value, int priority = 0,
                                      std::source_location caller = std::source_location::current()) {
        const ModifierLayer<T> layer = Insert(std::move(value), priority, caller);
        OnValuePossiblyChanged();
        return layer;
    }

    /// Harmless for a layer that is not in the stack.
    void RemoveOverrideLayer(const ModifierLayer<T>& layer) {
        std::erase(layers, layer);
        OnValuePossiblyChanged();
    }

    bool IsHighestOverride(const ModifierLayer<T>& layer) const { return layers.back() == layer; }

    void OnValuePossiblyChanged() const {
        if (onValueUpdate)
            onValueUpdate(Get());
    }

private:
    using State = typename ModifierLayer<T>::State;

    ModifierLayer<T> Insert(T value, int priority, std::source_location caller) {
        // Every grab adds a layer, so one that nobody holds any more is used again rather than allocated.
        if (!spare || spare.use_count() > 1)
            spare = std::make_shared<State>();
        *spare = {std::move(value), priority, self, caller};
        ModifierLayer<T> layer;
        layer.state = spare;
        const auto above =
            std::ranges::find_if(layers, [&](const auto& other) { return other.state->Priority > priority; });
        return *layers.insert(above, layer);
    }

    std::shared_ptr<ModifierStack*> self = std::make_shared<ModifierStack*>(this);
    std::vector<ModifierLayer<T>> layers;
    std::shared_ptr<State> spare;
    std::function<void(T)> onValueUpdate;
    std::function<T(Layers)> combinationFunction;
};

}
