/*
 * Merges the surface values of two touching colliders into one set, and describes the material's
 * fields for the type system. The result is the same whichever surface is asked.
 */
#include "engine/physics/PhysicsMaterial.h"

namespace vessen::inline engine {
namespace {

float Combine(PhysicsCombine way, float a, float b) {
    switch (way) {
    case PhysicsCombine::Minimum:
        return std::min(a, b);
    case PhysicsCombine::Multiply:
        return a * b;
    case PhysicsCombine::Maximum:
        return std::max(a, b);
    default:
        return (a + b) * 0.5f;
    }
}

}

VESSEN_REGISTER(PhysicsMaterial);

PhysicsSurface PhysicsSurface::CombinedWith(const PhysicsSurface& other) const {
    // The larger enum value wins, so the declaration order of PhysicsCombine is the precedence.
    // With Average at 0.6 against Multiply at 0.5, Multiply holds and the friction is 0.3.
    const PhysicsCombine friction = std::max(FrictionCombine, other.FrictionCombine);
    const PhysicsCombine bounce = std::max(BounceCombine, other.BounceCombine);
    return {Combine(friction, Friction, other.Friction), Combine(bounce, Bounciness, other.Bounciness),
            (RollingResistance + other.RollingResistance) * 0.5f, friction, bounce};
}

void PhysicsMaterial::Describe(TypeInfo<PhysicsMaterial>& type) {
    type.Field("Friction", &PhysicsMaterial::Friction)
        .Field("Bounciness", &PhysicsMaterial::Bounciness)
        .Field("RollingResistance", &PhysicsMaterial::RollingResistance)
        .Field("FrictionCombine", &PhysicsMaterial::FrictionCombine)
        .Field("BounceCombine", &PhysicsMaterial::BounceCombine);
}

}
