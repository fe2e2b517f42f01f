#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/physics/Rigidbody.h"

namespace vessen::inline prototype {

/// A driving gear that hums louder the faster it turns.
class PrimaryGear final : public Component {
public:
    /// rad/s over which the hum swells from silence to full.
    static constexpr float QuietSpeed = 0.1f, FullSpeed = 3.0f;
    static constexpr float FullVolume = 1.2f;

    static void Describe(TypeInfo<PrimaryGear>&) {}

    void FixedUpdate() override;

private:
    void Awake() override;

    EventInstance PrimaryAudio;
    Ref<Rigidbody> body;
};

/// Turns its object about its y axis with a driving body, geared down by a ratio.
class SecondaryGear final : public Component {
public:
    static constexpr float YawTolerance = 0.001f;  ///< degrees that still read as the starting yaw

    /// Carries the driving body.
    Ref<GameObject> PrimaryGear;
    Ref<GameObject> ToRotate;
    float GearRatio = 1.0f;
    /// It does not turn back past its starting yaw.
    bool ForwardsOnly = false;
    /// Follows the driver's z axis, else its x.
    bool UseZ = false;

    static void Describe(TypeInfo<SecondaryGear>& type);

private:
    void FixedUpdate() override;
};

}
