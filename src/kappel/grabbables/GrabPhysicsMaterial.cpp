/*
 * Holds the settings for how an item follows a hand, and names their fields for the type registry.
 * A new material copies its three blocks from the shared Params and switches them all off, so each
 * has usable numbers but has to be enabled on the material itself.
 */
#include "kappel/grabbables/GrabPhysicsMaterial.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(GrabPhysicsMaterial);
VESSEN_REGISTER_AS(GrabPhysicsMaterial::Params, "GrabPhysicsMaterialParams");

void GrabVelocityProperties::Describe(TypeInfo<GrabVelocityProperties>& type) {
    type.Field("VelocityScalePerDistance", &GrabVelocityProperties::VelocityScalePerDistance)
        .Field("PointDrag", &GrabVelocityProperties::PointDrag)
        .Field("MaxVelocity", &GrabVelocityProperties::MaxVelocity)
        .Field("AngularDrag", &GrabVelocityProperties::AngularDrag)
        .Field("Enabled", &GrabVelocityProperties::Enabled);
}

// PointDrag and AngularDrag share their names with the velocity settings but not their units: here
// they are a share per step, there a rate per second, so numbers can't be carried from one to the
// other.
void GrabForceProperties::Describe(TypeInfo<GrabForceProperties>& type) {
    type.Field("LinearAccelerationPerDistance", &GrabForceProperties::LinearAccelerationPerDistance)
        .Field("TorquePerAngleDistance", &GrabForceProperties::TorquePerAngleDistance)
        .Field("MaxAcceleration", &GrabForceProperties::MaxAcceleration)
        .Field("PointDrag", &GrabForceProperties::PointDrag)
        .Field("AngularDrag", &GrabForceProperties::AngularDrag)
        .Field("Enabled", &GrabForceProperties::Enabled);
}

void GrabPhysicsMaterial::Params::Describe(TypeInfo<Params>& type) {
    type.Field("DefaultVelocityGrabProperties", &Params::DefaultVelocityGrabProperties)
        .Field("DefaultForceGrabProperties", &Params::DefaultForceGrabProperties)
        .Field("DefaultForceGrabAtPositionProperties", &Params::DefaultForceGrabAtPositionProperties);
}

GrabPhysicsMaterial::GrabPhysicsMaterial()
    : VelocityGrabSettings(Params::Instance().DefaultVelocityGrabProperties),
      ForceGrabSettings(Params::Instance().DefaultForceGrabProperties),
      ForceGrabAtPositionSettings(Params::Instance().DefaultForceGrabAtPositionProperties) {
    // Enabled is not inherited: a default block with a PointDrag of 5 and Enabled set arrives with
    // the 5 but switched off.
    VelocityGrabSettings.Enabled = ForceGrabSettings.Enabled = ForceGrabAtPositionSettings.Enabled = false;
}

void GrabPhysicsMaterial::Describe(TypeInfo<GrabPhysicsMaterial>& type) {
    // The two force blocks have the same type, so the compiler would not notice if their names
    // were swapped here.
    type.Field("VelocityGrabSettings", &GrabPhysicsMaterial::VelocityGrabSettings)
        .Field("ForceGrabSettings", &GrabPhysicsMaterial::ForceGrabSettings)
        .Field("ForceGrabAtPositionSettings", &GrabPhysicsMaterial::ForceGrabAtPositionSettings);
}

}
