#pragma once

#include "engine/math/Random.h"
#include "utilities/general/ScriptParams.h"
#include "utilities/materials/MaterialPropertyOverride.h"

namespace vessen::inline engine {
class AudioClip;
class Rigidbody;
}

namespace vessen::inline core {
class FmodEventEmitter;
}

namespace vessen::inline prototype {

/// Sounds when a resource strikes it, or a hand when it may, louder for a harder hit, and glows for a while after.
class SoundPad final : public Component {
public:
    struct Params : ScriptParams<Params> {
        /// The look of a struck pad, or a pressed key.
        Ref<MaterialPropertyOverrideAsset> Activated;

        static void Describe(TypeInfo<Params>& type);
    };

    /// s within which a second hit is not heard.
    static constexpr float RetriggerSeconds = 0.1f;

    Ref<FmodEventEmitter> FmodEvent;
    std::vector<Ref<AudioClip>> Clips;
    float VelocityMin = 0.2f, VelocityMax = 3.0f;  ///< m/s
    float VolumeMultiplierMin = 0.3f, VolumeMultiplierMax = 1.0f;
    bool HitByHands = false;
    bool OnlyResourceCollisions = false;
    /// Without one, the collider on the pad.
    Ref<Collider> TargetCollider;
    /// After every hit that is heard.
    std::function<void()> OnSoundPlay;
    float TimeHitCountdown = 5.0f;  ///< s that the glow lasts

    static void Describe(TypeInfo<SoundPad>& type);

    /// False when it is ignored.
    bool Hit(Ref<Rigidbody> body, const Vector3& velocity);
    bool IsLit() const { return timeHitCountdown > 0.0f; }

private:
    void Awake() override;
    void FixedUpdate() override;
    void HandEntered(Collider& other);
    void ShowLit(bool lit);

    Ref<MaterialPropertyOverride> materialProperties;
    float timeHitCountdown = 0.0f;
    double lastHitTime = -1.0;  ///< s of game time
    Random clipChooser;
};

/// A row of sound pads as keys.
class PianoToy final : public Component {
public:
    float KeyOffset = 0.3f;  ///< m between keys
    Ref<Transform> KeyParent;

    static void Describe(TypeInfo<PianoToy>& type);

    /// Lines the keys up along the right axis, and leaves their sound to their events.
    void ArrangeKeys();
};

}
