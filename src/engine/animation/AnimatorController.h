#pragma once

#include "engine/animation/AnimationClip.h"

namespace vessen::inline engine {

/// States, and the conditions on which an Animator goes from one to another.
class AnimatorController final : public Asset {
public:
    static constexpr int AnyState = -1;
    static constexpr int None = -1;

    struct Parameter {
        std::string Name;
        double Initial = 0.0;
        bool IsTrigger = false;
    };

    /// It has tracks and events of its own, or plays a clip.
    struct State : Motion {
        std::string Name;
        /// Of "Layer.State".
        int FullPathHash = 0;
        Ref<AnimationClip> Clip;
        float Speed = 1.0f;
        /// Entering it is announced.
        bool Notify = false;
        /// A parameter that gives the normalised time, in place of the clock.
        std::string TimeFrom;
        int TimeParameter = None;

        static void Describe(TypeInfo<State>& type);
        const Motion& Played() const { return Clip ? static_cast<const Motion&>(*Clip) : *this; }
    };

    struct Condition {
        int Parameter = 0;
        bool (*Holds)(double value, double operand) = nullptr;
        double Operand = 0.0;
    };

    struct Transition {
        int From = AnyState, To = 0;
        std::vector<Condition> Conditions;
        /// The normalised time that the state must have reached.
        float After = 0.0f;
        float Fade = 0.0f;  ///< seconds
    };

    struct Layer {
        std::string Name;
        float Weight = 1.0f;
        /// It begins in the first.
        std::vector<State> States;
        std::vector<Transition> Transitions;
    };

    static void Describe(TypeInfo<AnimatorController>& type);

    const std::vector<Parameter>& Parameters() const { return parameters; }
    /// The first is "Base Layer".
    const std::vector<Layer>& Layers() const { return layers; }
    /// None for a name that it lacks.
    int FindParameter(std::string_view name) const;

private:
    /// A layer as it is written.
    struct LayerSource {
        float Weight = 1.0f;
        Value States = Value::Map();
        Value Transitions = Value::List();

        static void Describe(TypeInfo<LayerSource>& type);
    };

    void OnLoaded() override;
    void AddLayer(const std::string& name, const LayerSource& source);
    Transition ReadTransition(const Layer& layer, const Value& source) const;
    Condition ReadCondition(std::string_view text) const;
    int RequireParameter(std::string_view name) const;

    Value authoredParameters = Value::Map();
    Value authoredStates = Value::Map();
    Value authoredTransitions = Value::List();
    Value authoredLayers = Value::Map();
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

}
