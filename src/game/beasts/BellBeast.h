#pragma once

#include "core/audio/AmbitGuid.h"
#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/math/Curve.h"

namespace vessen::inline engine {
class Animator;
class MeshRenderer;
class Renderer;
class TrailRenderer;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {

class TollBooth;

/// What the bells of one beast share.
class BellTriggerSettings final : public Asset {
public:
    /// The glow over the share of its time that has passed, 0 to 1.
    Curve LitEmissionCurve;
    float LitDuration = 1.0f;             ///< s
    float ImpactRendererDuration = 0.3f;  ///< s
    float ImpactRendererScale = 0.3f;
    float SoundVolume = 1.0f;
    /// Degrees of swing over the seconds since the strike.
    Curve SwingOnCollide;
    /// Hung on whatever strikes a bell, to show its path.
    Ref<GameObject> TrailPrefab;

    static void Describe(TypeInfo<BellTriggerSettings>& type);
};

/// One of the beast's bells: a strike makes it ring, swing and glow for a while. Strikes count only once the beast
/// has raised its bells.
class BellTrigger final : public Component {
public:
    static constexpr std::string_view LitAmountProperty = "_LitAmount", AlphaScaleProperty = "_AlphaScale";

    Ref<BellTriggerSettings> Settings;
    std::vector<Ref<MeshRenderer>> BellLightRenderers;
    /// A flash where the bell was struck.
    Ref<MeshRenderer> BellImpactRenderer;
    AmbitGuid SoundEvent;
    /// In the bell's own axes.
    Vector3 SwingAxis = Vector3(1.0f, 0.0f, 0.0f);
    bool StayLit = false;
    bool CollisionsEnabled = false;

    static void Describe(TypeInfo<BellTrigger>& type);
    bool IsLit() const { return StayLit || litTime > 0.0f; }

    void OnCollisionEnter(const Collision& collision) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    float litTime = 0.0f;       ///< s of glow left
    float swingTime = 1000.0f;  ///< s since the last strike
    float swingDirection = 1.0f;
    Vector3 contactPosition;
    Quaternion restRotation = IdentityRotation;
};

/// Hangs on a struck object and fades; it stops drawing while a hand holds the object.
class BellImpactTrail final : public Component {
public:
    static void Describe(TypeInfo<BellImpactTrail>&) {}

private:
    void Awake() override;
    void Update() override;

    Ref<TrailRenderer> trail;
    Ref<KVRInteractableItem> item;
};

/// Act two's creature. It sleeps until its toll is paid, then raises its bells; when as many bells glow at once as it
/// has signal lamps it wakes for good, and act three opens.
class BellBeast final : public CoroutineBehaviour {
public:
    enum class Step { Unknown = 0, Sleeping = 1, BellsRaised = 2, Activated = 3 };
    VESSEN_NESTED_ENUM(Step, Unknown, Sleeping, BellsRaised, Activated);

    struct State {
        Step step = Step::Unknown;

        static void Describe(TypeInfo<State>& type);
    };

    static constexpr std::string_view BellBeastIncompleteKey = "BellBeastIncomplete", SaveKeyState = "state";
    static constexpr float MusicStateSleeping = 0.0f, MusicStateBellsRaised = 0.15f, MusicStateBell1 = 0.25f,
                           MusicStateBell2 = 0.35f, MusicStateBell3 = 0.45f, MusicStateComplete = 0.65f;
    static constexpr std::string_view StageParameter = "Stage", LitAmountProperty = "_LitAmount";

    std::vector<Ref<BellTrigger>> Bells;
    /// As many bells must glow at once as there are lamps.
    std::vector<Ref<Renderer>> Signals;
    /// By the number of bells glowing, from none to all of them.
    std::vector<float> SignalLitAmounts;
    float SignalLightRate = 1.0f;  ///< per second
    std::vector<Ref<Renderer>> ActivationLights;
    float ActivationLightRate = 1.0f;  ///< per second
    Ref<Animator> BeastAnimator;
    Ref<TollBooth> BeastTollBooth;
    Ref<Transform> AudioSourceTransform;

    BellBeast() : CoroutineBehaviour(Settings::SavableOnly) {}
    static void Describe(TypeInfo<BellBeast>& type);

    bool IsComplete() const { return state.step == Step::Activated; }
    Step GetStep() const { return state.step; }
    int BellsLit() const { return bellsLit; }

    void Save(SaveState& saved) override;
    void Restore(SaveState& saved) override;

private:
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    Routine StartupProcess();
    void SetStage(int stage) const;
    void PlayAtBeast(std::string_view event) const;
    static void SetMusicSize(float size);

    int bellsLit = 0;
    /// Since it woke.
    int maxBellsLit = 0;
    float signalLitCurrent = 0.0f, activationLitCurrent = 0.0f;
    State state;
    StoppableCoroutine startup;
};

}
