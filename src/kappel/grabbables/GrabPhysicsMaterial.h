#pragma once

#include "utilities/general/ScriptParams.h"

namespace vessen::inline kappel {

/// How an item is moved by setting its velocity.
struct GrabVelocityProperties {
    /// By metres: the share of the way to close in one step. Only for items held at a point.
    Curve VelocityScalePerDistance;
    float PointDrag = 0.0f;    ///< 1/s
    float MaxVelocity = 0.0f;  ///< m/s gained in one step
    float AngularDrag = 0.0f;  ///< 1/s
    bool Enabled = false;

    static void Describe(TypeInfo<GrabVelocityProperties>& type);
};

/// How an item is moved by forces.
struct GrabForceProperties {
    Curve LinearAccelerationPerDistance;  ///< m/s² by metres
    Curve TorquePerAngleDistance;         ///< rad/s² by degrees
    float MaxAcceleration = 0.0f;         ///< m/s²
    float PointDrag = 0.0f;               ///< the share of the velocity removed in a step
    float AngularDrag = 0.0f;             ///< likewise
    bool Enabled = false;

    static void Describe(TypeInfo<GrabForceProperties>& type);
};

/// How strongly an item follows the hand. Each block starts as the default one, and counts only when Enabled.
class GrabPhysicsMaterial final : public Asset {
public:
    struct Params : ScriptParams<Params> {
        GrabVelocityProperties DefaultVelocityGrabProperties;
        GrabForceProperties DefaultForceGrabProperties;
        GrabForceProperties DefaultForceGrabAtPositionProperties;

        static void Describe(TypeInfo<Params>& type);
    };

    GrabVelocityProperties VelocityGrabSettings;
    GrabForceProperties ForceGrabSettings;
    GrabForceProperties ForceGrabAtPositionSettings;

    GrabPhysicsMaterial();
    static void Describe(TypeInfo<GrabPhysicsMaterial>& type);
};

}
