#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/audio/EventInstance.h"
#include "game/economy/ResourceFlavor.h"

namespace vessen::inline engine {
class Animator;
class Collider;
class HingeJoint;
class Material;
class Renderer;
}

namespace vessen::inline game {

class DialogueSceneAsset;
class DrainGauge;
class OutputTracker;
class TollBooth;

/// The creature that closes act one. It sleeps until its toll is paid, then eats fruit of one kind, no more than about
/// one a second, until its gauge is full; then it glows, and the rooms of act two open. A crank beside it spins a
/// wheel.
class FrogBeast final : public CoroutineBehaviour {
public:
    enum class Step { Unknown = 0, Sleeping = 1, WheelOpen = 2, Activated = 3, Prelude = 4 };
    VESSEN_NESTED_ENUM(Step, Unknown, Sleeping, WheelOpen, Activated, Prelude);

    struct State {
        Step step = Step::Unknown;
        bool activatedBefore = false;
        float wheelSpinSeconds = 0.0f;
        /// Always 0.
        float wheelLocalRotation = 0.0f;
        float wheelRotationDegrees = 0.0f;  ///< 0 to 360

        static void Describe(TypeInfo<State>& type);
    };

    static constexpr std::string_view FrogBeastIncompleteKey = "FrogBeastIncomplete";
    static constexpr std::string_view SaveKeyState = "state";
    static constexpr std::string_view StageParameter = "Stage";

    /// Its integer "Stage": 1 asleep, 4 open, 6 full.
    Ref<Animator> BeastAnimator;
    Ref<TollBooth> PrimerTollBooth;
    /// The mouth, a trigger.
    Ref<Collider> EatCollider;
    ResourceFlavor EatResourceFlavor{};
    Ref<DrainGauge> Gauge;
    /// Where what it will not eat is spat out, and how fast.
    Ref<Transform> EjectTransform;
    Vector3 EjectVelocity;
    /// Hears one unit for each fruit that counts.
    Ref<OutputTracker> Output;
    Ref<HingeJoint> CrankJoint;
    Ref<Transform> WheelTransform;
    Vector3 WheelAxis{1.0f, 0.0f, 0.0f};
    /// Shown once it is full.
    Ref<GameObject> ActivatedEffects;
    float CrankMomentumMultiplier = 4.0f;  ///< s of spin for each radian the crank turns
    float WheelSpinDegreesPerSecond = 45.0f;
    float WheelFreeSpinSeconds = 1.2f;  ///< the most spin it stores
    float MaxEatsPerSecond = 3.0f;
    std::vector<Ref<Renderer>> LightRenderers;
    Ref<Material> LightOffMaterial, LightOnMaterial;
    /// Said once, as its top opens.
    Ref<DialogueSceneAsset> PurchaseChipIn;
    float MusicState_Silent = 0.0f, MusicState_Idle = 0.15f, MusicState_BuildState1 = 0.25f,
          MusicState_BuildState2 = 0.35f, MusicState_Complete = 0.45f;

    FrogBeast() : CoroutineBehaviour(Settings::SavableOnly) {}
    static void Describe(TypeInfo<FrogBeast>& type);

    bool IsComplete() const { return state.activatedBefore; }
    Step CurrentStep() const { return state.step; }
    float WheelSpinSeconds() const { return state.wheelSpinSeconds; }
    float EatCooldown() const { return eatCooldown; }

    void Save(SaveState& saved) override;
    void Restore(SaveState& saved) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    Routine StartupProcess();
    void OnEat(const Collider& entering);
    void TurnWheel(float seconds);
    void BlinkLights() const;
    void SetStage(int stage) const;
    static void SetMusicSize(float size);

    State state;
    float eatCooldown = 0.0f;
    EventInstance wheelSound, activatedLoop;
    StoppableCoroutine startup;
};

}
