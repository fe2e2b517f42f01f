/*
 * Sets up collision and rigid body behaviour once, in Awake, from fields that the Describe methods
 * expose by name. IgnoreCollision and DisableCollision both go through IgnoreAll and differ in
 * which of their own colliders they hand to it. The other two write to the Rigidbody on their own
 * object; where both set its sleep threshold, the one that wakes last wins.
 */
#include "utilities/behaviours/BodyBehaviours.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace vessen::inline utilities {
namespace {

void IgnoreAll(Collider& own, const std::vector<Ref<Collider>>& others) {
    for (const Ref<Collider>& other : others)
        Physics::IgnoreCollision(own, *other);
}

}

VESSEN_REGISTER(IgnoreCollision);
VESSEN_REGISTER(DisableCollision);
VESSEN_REGISTER(RigidBodySleepThreshold);
VESSEN_REGISTER(RigidbodySettings);

void IgnoreCollision::Describe(TypeInfo<IgnoreCollision>& type) {
    type.Field("CollidersToIgnore", &IgnoreCollision::CollidersToIgnore);
}

void IgnoreCollision::Awake() {
    IgnoreAll(*GetComponent<Collider>(), CollidersToIgnore);
}

void DisableCollision::Describe(TypeInfo<DisableCollision>& type) {
    type.Field("Colliders", &DisableCollision::Colliders);
}

void DisableCollision::Awake() {
    // With 3 colliders of its own and 2 listed, this makes 6 calls. Colliders added below the
    // object after Awake are not included.
    for (const Ref<Collider>& own : GetComponentsInChildren<Collider>())
        IgnoreAll(*own, Colliders);
}

void RigidBodySleepThreshold::Describe(TypeInfo<RigidBodySleepThreshold>& type) {
    type.Field("SleepThreshold", &RigidBodySleepThreshold::SleepThreshold);
}

void RigidBodySleepThreshold::Awake() {
    GetComponent<Rigidbody>()->SetSleepThreshold(SleepThreshold);
}

void RigidbodySettings::CenterOfMassSetting::Describe(TypeInfo<CenterOfMassSetting>& type) {
    type.Field("Enabled", &CenterOfMassSetting::Enabled).Field("Value", &CenterOfMassSetting::Value);
}

void RigidbodySettings::Describe(TypeInfo<RigidbodySettings>& type) {
    type.Field("DoNotSleep", &RigidbodySettings::DoNotSleep).Field("CenterOfMass", &RigidbodySettings::CenterOfMass);
}

void RigidbodySettings::Awake() {
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    // Enabled tells a wanted centre at zero from no setting at all, which leaves the body's centre
    // as it was.
    if (CenterOfMass.Enabled)
        body->SetCenterOfMass(CenterOfMass.Value);
    if (DoNotSleep)
        body->SetSleepThreshold(0.0f);
}

}
