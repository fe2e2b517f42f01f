#pragma once

#include "engine/assets/Asset.h"

namespace vessen::inline engine {

/// How two surfaces' values become one. Of two different ways, the later in this list holds.
enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };
VESSEN_ENUM(PhysicsCombine, Average, Minimum, Multiply, Maximum);

struct PhysicsSurface {
    float Friction = 0.6f;
    float Bounciness = 0.0f;            ///< the share of the impact speed that comes back
    float RollingResistance = 0.0015f;  ///< m: the braking torque for each newton of load; always averaged
    PhysicsCombine FrictionCombine = PhysicsCombine::Average;
    PhysicsCombine BounceCombine = PhysicsCombine::Average;

    PhysicsSurface CombinedWith(const PhysicsSurface& other) const;
};

/// A collider without one has the default values.
class PhysicsMaterial final : public Asset, public PhysicsSurface {
public:
    static void Describe(TypeInfo<PhysicsMaterial>& type);
};

}
