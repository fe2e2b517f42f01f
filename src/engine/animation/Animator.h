#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorController.h"

namespace vessen::inline engine {

struct AnimatorStateInfo {
    std::string_view Name;
    /// The same in every run, so that it can be saved and given to Animator::Play.
    int FullPathHash = 0;
    /// 1 at the end of the state's first pass, and counting on.
    float NormalizedTime = 0.0f;
};

/// Runs a state machine. Its states and parameters outlast being disabled.
class Animator final : public AnimationPlayer {
public:
    /// Read once, at first use. May be empty for one that only samples clips.
    Ref<AnimatorController> Controller;
    float Speed = 1.0f;
    /// A state marked "Notify" was entered.
    Signal<AnimatorStateInfo> OnStateEnter;

    static void Describe(TypeInfo<Animator>& type);

    /// A parameter that the controller lacks is warned of, and reads as zero.
    void SetInteger(std::string_view name, int value) { Set(name, value); }
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetBool(std::string_view name, bool value) { Set(name, value); }
    /// It stays set until a transition uses it.
    void SetTrigger(const std::string& name) { Set(name, 1.0); }
    int GetInteger(std::string_view name) { return RoundToInt(Get(name)); }
    float GetFloat(std::string_view name) { return static_cast<float>(Get(name)); }
    bool GetBool(std::string_view name) { return Get(name) != 0.0; }

    /// Jumps to a state, skipping its events up to that time. One that the layer lacks is warned of.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    void Play(int fullPathHash, int layer, float normalizedTime);
    AnimatorStateInfo CurrentState(int layer = 0);

    int LayerCount() { return static_cast<int>(Layers().size()); }
    /// -1 for a name that it lacks.
    int LayerIndex(std::string_view name);
    void SetLayerWeight(int layer, float weight);

    void Evaluate(float seconds) override;

private:
    struct Layer {
        const AnimatorController::Layer* Source = nullptr;
        float Weight = 1.0f;
        int State = 0;
        const BoundMotion* Playing = nullptr;
        Playhead Head;
        Pose::Fade Fade;
        float FadeSeconds = 0.0f;
        bool Announced = false;

        const AnimatorController::State& Current() const { return Source->States[State]; }
        /// Seconds of one pass; 1 for a state without length.
        float Length() const;
        AnimatorStateInfo Info() const;
    };

    void Awake() override { Layers(); }
    /// Sets the machine up when first asked, since others may use it before it wakes.
    std::vector<Layer>& Layers();
    double* FindParameter(std::string_view name);
    void Set(std::string_view name, double value);
    double Get(std::string_view name);
    void Enter(Layer& layer, int state, float fadeSeconds);
    void TakeTransition(Layer& layer);
    void MoveOn(Layer& layer, float seconds);

    std::vector<double> parameters;
    std::vector<Layer> layers;
    /// The pose has to be written; one at rest is left alone.
    bool changed = true;
};

}
