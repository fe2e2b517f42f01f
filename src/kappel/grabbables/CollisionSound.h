#pragma once

#include "core/audio/AmbitGuid.h"
#include "engine/scene/Component.h"

namespace vessen::inline kappel {

/// Plays a sound where two things first touched.
void PlayImpact(const AmbitGuid& sound, Component& owner, const Collision& collision, float volume);

/// Sounds when something strikes its object, louder for a harder strike.
class CollisionSound final : public Component {
public:
    static constexpr float MinCollisionVolume = 0.1f;
    static constexpr float MaxCollisionVelocity = 5.0f;  ///< m/s

    AmbitGuid Material;

    static void Describe(TypeInfo<CollisionSound>& type);
    static float VolumeForSpeed(float speed);

private:
    void OnCollisionEnter(const Collision& collision) override;
};

}
