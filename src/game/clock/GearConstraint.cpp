#include "game/clock/GearConstraint.h"

#include "engine/physics/HingeJoint.h"

namespace vessen::inline game {

VESSEN_REGISTER(GearConstraint);

void GearConstraint::Describe(TypeInfo<GearConstraint>& type) {
    type.Field("Source", &GearConstraint::Source)
        .Field("Ratio", &GearConstraint::Ratio)
        .Field("Axis", &GearConstraint::Axis);
}

void GearConstraint::FixedUpdate() {
    // The hinge reports its angle within half a turn, so follow it by the change since the last step.
    angle += DeltaAngle(angle / Ratio, Source->Angle()) * Ratio;
    GetTransform().SetLocalRotation(AngleAxis(angle, Axis));
}

}
