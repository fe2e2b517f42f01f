/*
 * Tracks how long a fruit has been held and turns that into sound, shaking and glow. The fixed
 * step raises or lowers the hold time, then either bursts the fruit or updates its boiling sound;
 * the frame update passes the resulting values to the renderer. Heat is worked out from the hold
 * time whenever it is needed, while the highlight is a separate value that follows the grab alone.
 */
#include "game/plants/PopFruit.h"

#include "core/audio/FmodAudio.h"
#include "core/serialization/CoreUtils.h"
#include "engine/system/Time.h"
#include "game/economy/Resource.h"

namespace vessen::inline game {

namespace {

constexpr PropertyId Amplitude = "_Amplitude", Frequency = "_Frequency", Emissive = "_Emissive";

}

VESSEN_REGISTER(PopFruit);

void PopFruit::Describe(TypeInfo<PopFruit>& type) {
    type.Field("FruitRenderer", &PopFruit::FruitRenderer)
        .Field("ExplodePrefab", &PopFruit::ExplodePrefab)
        .Field("ExplodeSpawnTransform", &PopFruit::ExplodeSpawnTransform)
        .Field("MaxHoldSeconds", &PopFruit::MaxHoldSeconds)
        .Field("EmissiveHighlight", &PopFruit::EmissiveHighlight)
        .Field("MaxHoldAmplitude", &PopFruit::MaxHoldAmplitude)
        .Field("MaxHoldFrequency", &PopFruit::MaxHoldFrequency)
        .Field("CooldownRate", &PopFruit::CooldownRate)
        .ExecuteAfter<KVRHand>();
}

void PopFruit::Awake() {
    item = GetComponent<KVRInteractableItem>();
    boil = FmodAudio::CreateEvent(FmodEvents::Plants_PopPlant_Boil, GetGameObject(), {}, GetTransform());
}

float PopFruit::Heat() const {
    // Squaring keeps the early part of a hold mild: with a limit of 3 s, 1.5 s gives 0.5 * 0.5 =
    // 0.25. MaxHoldSeconds must not be zero.
    const float share = holdTime / MaxHoldSeconds;
    return share * share;
}

void PopFruit::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    if (item->IsGrabbed()) {
        holdTime += step;
        // At 5 a second the glow is full after 0.2 s in the hand.
        highlight = std::min(highlight + HighlightChangeRate * step, 1.0f);
    } else {
        holdTime = std::max(holdTime - step * CooldownRate, 0.0f);
        highlight = std::max(highlight - HighlightChangeRate * step, 0.0f);
    }
    if (holdTime > MaxHoldSeconds)
        Burst();
    else
        Boil();
}

void PopFruit::Burst() {
    const Vector3 place = ExplodeSpawnTransform->Position();
    FmodAudio::PlayOneShot(FmodEvents::Plants_PopPlant_Explode, place);
    CoreUtils::SpawnPrefab(ExplodePrefab, place, {});
    // Emitted ahead of Destroy, so listeners hear of it before the object is marked.
    if (const Ref<Resource> resource = GetComponent<Resource>())
        resource->OnMarkForDestroy.Emit();
    Destroy(GetGameObject());
}

// In the fixed step, not the frame, so that what plays does not hang on the pace of frames.
void PopFruit::Boil() {
    const float heat = Heat();
    // Acts on a change only, so an event that is already playing is not started afresh each step.
    if (heat > 0.0f && !boil.IsPlaying())
        boil.Start();
    else if (heat <= 0.0f && boil.IsPlaying())
        boil.Stop(StopMode::AllowFadeOut);
    boil.SetParameter(FmodParameters::Plants_PopPlant_Boil_PopPlantBoil, heat);
}

void PopFruit::Update() {
    const float heat = Heat();
    PropertyBlock& properties = FruitRenderer->Properties();
    properties.SetFloat(Amplitude, heat * MaxHoldAmplitude);
    properties.SetFloat(Frequency, heat * MaxHoldFrequency);
    properties.SetColor(Emissive, {EmissiveHighlight.r, EmissiveHighlight.g, EmissiveHighlight.b, highlight});
}

void PopFruit::OnDisable() {
    boil.Stop(StopMode::AllowFadeOut);
}

}
