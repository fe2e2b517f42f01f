/*
 * Plays an object's material sound at the point of contact, with a volume that follows from the
 * speed of the impact.
 */
#include "kappel/grabbables/CollisionSound.h"

#include "core/audio/FmodAudio.h"
#include "engine/physics/Collision.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline kappel {

void PlayImpact(const AmbitGuid& sound, Component& owner, const Collision& collision, float volume) {
    const EventInstance impact = FmodAudio::CreateEvent(sound, owner, collision.FirstContact().Point);
    impact.SetVolume(volume);
    impact.Start();
    // FMOD frees a released instance once it has stopped; without this each impact would leave one
    // behind.
    impact.Release();
}

VESSEN_REGISTER(CollisionSound);

void CollisionSound::Describe(TypeInfo<CollisionSound>& type) {
    type.Field("Material", &CollisionSound::Material);
}

// Rises steeply and then levels off: 1 m/s gives 0.488, 2.5 m/s gives 0.875, and 5 m/s or more
// gives 1.
float CollisionSound::VolumeForSpeed(float speed) {
    const float rest = 1.0f - Clamp01(speed / MaxCollisionVelocity);
    return 1.0f - rest * rest * rest;
}

void CollisionSound::OnCollisionEnter(const Collision& collision) {
    const float volume = VolumeForSpeed(Length(collision.RelativeVelocity));
    // Drops impacts slower than about 0.17 m/s, such as those of an object settling.
    if (volume < MinCollisionVolume)
        return;
    if (Material.IsEmpty())
        Log::Warning("Empty FMOD event for SoundCollisionObject: [{}]", AmbitUtils::GetPathString(this));
    else
        PlayImpact(Material, *this, collision, volume);
}

}
