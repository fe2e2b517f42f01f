/*
 * Plays and stops a set of particle systems depending on whether an interactable is held. Each
 * update in the hand refills a countdown and stops the systems; after the drop the countdown runs
 * off and they play again.
 */
#include "game/plants/CollectibleHintEffect.h"

namespace vessen::inline game {

VESSEN_REGISTER(CollectibleHintEffect);

void CollectibleHintEffect::Describe(TypeInfo<CollectibleHintEffect>& type) {
    type.Field("Interactable", &CollectibleHintEffect::Interactable)
        .Field("Particles", &CollectibleHintEffect::Particles)
        .Field("PlayOnEnable", &CollectibleHintEffect::PlayOnEnable)
        .Field("PlayAfterDrop", &CollectibleHintEffect::PlayAfterDrop)
        .Field("PlayAfterDropDelaySeconds", &CollectibleHintEffect::PlayAfterDropDelaySeconds)
        .Method("Play", &CollectibleHintEffect::Play)
        .Method("Stop", &CollectibleHintEffect::Stop);
}

void CollectibleHintEffect::OnEnable() {
    if (PlayOnEnable)
        Play();
}

void CollectibleHintEffect::Update() {
    if (!Interactable || !PlayAfterDrop)
        return;
    if (Interactable->IsGrabbed()) {
        delay = PlayAfterDropDelaySeconds;
        return Stop();
    }
    delay -= Time::DeltaTime();
    // The countdown goes on falling below zero, so Play is called on every update until the next
    // grab, not just once.
    if (delay <= 0.0f)
        Play();
}

void CollectibleHintEffect::Play() {
    for (const Ref<ParticleSystem>& system : Particles)
        system->Play();
}

void CollectibleHintEffect::Stop() {
    for (const Ref<ParticleSystem>& system : Particles)
        system->Stop();
}

}
