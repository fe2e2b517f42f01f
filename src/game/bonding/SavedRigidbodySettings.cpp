/*
 * Carries a body's settings across the time its object has no body of its own. SaveSettings copies
 * them into a new component, and RecreateRigidbody later writes them to a fresh body.
 */
#include "game/bonding/SavedRigidbodySettings.h"

namespace vessen::inline game {

VESSEN_REGISTER(SavedRigidbodySettings);

void SavedRigidbodySettings::SaveSettings(const Rigidbody& body) {
    // Each call adds another component, so save once for each removal of the body.
    SavedRigidbodySettings& saved = *body.GetGameObject().AddComponent<SavedRigidbodySettings>();
    saved.CenterOfMass = body.CenterOfMass();
    saved.Mass = body.Mass();
    saved.Drag = body.Drag();
    saved.AngularDrag = body.AngularDrag();
    saved.Interpolation = body.Interpolation();
    saved.DetectCollisions = body.DetectCollisions();
    saved.UseGravity = body.UseGravity();
}

void SavedRigidbodySettings::RestoreSettings(Rigidbody& target) const {
    target.SetCenterOfMass(CenterOfMass);
    target.SetMass(Mass);
    target.SetDrag(Drag);
    target.SetAngularDrag(AngularDrag);
    target.SetInterpolation(Interpolation);
    target.SetDetectCollisions(DetectCollisions);
    target.SetUseGravity(UseGravity);
}

Ref<Rigidbody> SavedRigidbodySettings::RecreateRigidbody() {
    const Ref<Rigidbody> body = GetGameObject().AddComponent<Rigidbody>();
    RestoreSettings(*body);
    // The settings must be copied before this, and no member may be used after it; the returned
    // body is a local.
    DestroyImmediate(this);
    return body;
}

}
