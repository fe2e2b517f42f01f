/*
 * Makes hub parts follow the current room. The wheels take their angle from the height of the
 * room's content in each fixed step, and the lock drivers copy two local rotations onto the hub's
 * locks in each frame.
 */
#include "game/platforms/LiftMachinery.h"

#include "game/platforms/MainSceneObjectReferences.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformManager.h"

namespace vessen::inline game {

VESSEN_REGISTER(PlatformWheels);
VESSEN_REGISTER(PlatformLockDrivers);

void PlatformWheels::Describe(TypeInfo<PlatformWheels>& type) {
    type.Field("LeftWheel", &PlatformWheels::LeftWheel)
        .Field("RightWheel", &PlatformWheels::RightWheel)
        .Field("WheelRadius", &PlatformWheels::WheelRadius);
}

void PlatformWheels::FixedUpdate() {
    const Ref<Platform> room = PlatformManager::Instance()->CurrentPlatform;
    const Ref<PlatformContent> content = room ? room->Content() : nullptr;
    if (!content)
        return;
    // Arc length over radius gives radians: 1 m at a radius of 0.5 is 2 rad, about 114.6 degrees.
    // Using the height itself, not its change, means no error builds up over many rides.
    const float degrees = glm::degrees(content->GetTransform().Position().y / WheelRadius);
    LeftWheel->SetLocalRotation(AngleAxis(degrees, Axis::Forward));
    // The opposite axis makes the wheels turn against each other.
    RightWheel->SetLocalRotation(AngleAxis(degrees, Axis::Back));
}

void PlatformLockDrivers::Describe(TypeInfo<PlatformLockDrivers>& type) {
    type.Field("LeftSource", &PlatformLockDrivers::LeftSource).Field("RightSource", &PlatformLockDrivers::RightSource);
}

void PlatformLockDrivers::Update() {
    const Ref<MainSceneObjectReferences> hub = MainSceneObjectReferences::Instance();
    hub->PlatformLockLeft->SetLocalRotation(LeftSource->LocalRotation());
    hub->PlatformLockRight->SetLocalRotation(RightSource->LocalRotation());
}

}
