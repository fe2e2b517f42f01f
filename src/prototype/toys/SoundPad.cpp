/*
 * Turns collisions and hand touches into sound and a timed glow. Awake subscribes to the
 * collider's streams, and both routes end in Hit, which filters the contact, works out a volume
 * from its speed, plays the clip and the event, and starts the countdown that FixedUpdate runs
 * down to end the glow. ShowLit shows the glow through a material override on the pad's parent.
 * The piano component arranges pads and empties their clips.
 */
#include "prototype/toys/SoundPad.h"

#include "core/audio/FmodEventEmitter.h"
#include "engine/audio/AudioSource.h"
#include "game/economy/Resource.h"
#include "kappel/hands/KVRHand.h"
#include "utilities/materials/MaterialPropertyOverride.h"
#include "utilities/numbers/NumUtils.h"
#include "utilities/physics/CollisionStreams.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(SoundPad);
VESSEN_REGISTER_AS(SoundPad::Params, "SoundPadParams");
VESSEN_REGISTER(PianoToy);

void SoundPad::Params::Describe(TypeInfo<Params>& type) {
    type.Field("Activated", &Params::Activated);
}

void SoundPad::Describe(TypeInfo<SoundPad>& type) {
    type.Field("FmodEvent", &SoundPad::FmodEvent)
        .Field("Clips", &SoundPad::Clips)
        .Field("VelocityMin", &SoundPad::VelocityMin)
        .Field("VelocityMax", &SoundPad::VelocityMax)
        .Field("VolumeMultiplierMin", &SoundPad::VolumeMultiplierMin)
        .Field("VolumeMultiplierMax", &SoundPad::VolumeMultiplierMax)
        .Field("HitByHands", &SoundPad::HitByHands)
        .Field("OnlyResourceCollisions", &SoundPad::OnlyResourceCollisions)
        .Field("TargetCollider", &SoundPad::TargetCollider)
        .Field("TimeHitCountdown", &SoundPad::TimeHitCountdown);
}

void SoundPad::Awake() {
    if (const Ref<Transform> parent = GetTransform().Parent())
        materialProperties = parent->GetComponent<MaterialPropertyOverride>();
    const Ref<Collider> target = TargetCollider ? TargetCollider : GetComponent<Collider>();
    CollisionStreams::Of(*target).OnEnter.Subscribe(this, [this](const Collision& collision) {
        // Other bodies are turned away here whatever OnlyResourceCollisions says; that flag
        // matters for hits by hand or from a direct call to Hit.
        if (collision.OtherBody && collision.OtherBody->GetComponent<Resource>())
            Hit(collision.OtherBody, collision.OtherBody->Velocity());
    });
    if (HitByHands)
        TriggerStreams::Of(*target).OnEnter.Subscribe(this, [this](Ref<Collider> other) { HandEntered(*other); });
}

void SoundPad::HandEntered(Collider& other) {
    const Ref<KVRHand> hand = other.GetComponentInParent<KVRHand>();
    if (hand && &other != hand->NearFieldCollider.Get())
        Hit(other.AttachedRigidbody(), hand->GetVelocityEstimation());
}

bool SoundPad::Hit(Ref<Rigidbody> body, const Vector3& velocity) {
    // lastHitTime starts below 0, so the first hit has nothing to wait for. A hit 0.05 s after a
    // heard one is dropped, and since it leaves lastHitTime alone it does not lengthen the wait.
    if (!body || (OnlyResourceCollisions && !body->GetComponent<Resource>()) ||
        (lastHitTime >= 0.0 && Time::Now() - lastHitTime < RetriggerSeconds))
        return false;
    lastHitTime = Time::Now();
    // At the default limits, 0.2 m/s gives a volume of 0.3 and 3 m/s gives 1.
    const float volume = NumUtils::MapBetweenRanges(Length(velocity), VelocityMin, VelocityMax, VolumeMultiplierMin,
                                                    VolumeMultiplierMax, true);
    if (!Clips.empty())
        if (const Ref<AudioSource> source = GetComponent<AudioSource>())
            source->PlayOneShot(Clips[static_cast<size_t>(clipChooser.Range(0, static_cast<int>(Clips.size())))],
                                volume);
    if (FmodEvent) {
        FmodEvent->Volume = volume;
        FmodEvent->Play();
    }
    if (OnSoundPlay)
        OnSoundPlay();
    // A heard hit restarts the glow at its full length; the capitalised field is the setting, the
    // other the time left.
    timeHitCountdown = TimeHitCountdown;
    ShowLit(true);
    return true;
}

void SoundPad::FixedUpdate() {
    if (timeHitCountdown <= 0.0f)
        return;
    // Stopping at exactly 0 makes the test below true once per glow, after which the early return
    // applies.
    timeHitCountdown = std::max(0.0f, timeHitCountdown - Time::DeltaTime());
    if (timeHitCountdown == 0.0f)
        ShowLit(false);
}

void SoundPad::ShowLit(bool lit) {
    if (!materialProperties || materialProperties->MaterialOverrides.empty())
        return;
    // Only the first override set is used, and its asset gives way to Activated, or to none when
    // the glow ends.
    MaterialPropertyOverride::MaterialOverrideSet& set = materialProperties->MaterialOverrides.front();
    set.Active = true;
    set.PropertyOverrideAsset = lit ? Params::Instance().Activated : nullptr;
    materialProperties->Apply();
}

void PianoToy::Describe(TypeInfo<PianoToy>& type) {
    type.Field("KeyOffset", &PianoToy::KeyOffset)
        .Field("KeyParent", &PianoToy::KeyParent)
        .Method("ArrangeKeys", &PianoToy::ArrangeKeys);
}

void PianoToy::ArrangeKeys() {
    const auto keys = KeyParent->Children();
    for (size_t i = 0; i < keys.size(); ++i) {
        // Order under KeyParent decides the place: at an offset of 0.3 the third key sits at 0.6.
        keys[i]->SetLocalPosition(Axis::Right * static_cast<float>(i) * KeyOffset);
        // With no clips left, Hit passes over the audio source and plays just FmodEvent.
        if (const Ref<SoundPad> pad = keys[i]->GetComponentInChildren<SoundPad>())
            pad->Clips.clear();
    }
}

}
