/*
 * Copies the registered colour into the Background of the camera on the same object, once, as the
 * component wakes.
 */
#include "core/harness/CameraBackgroundOverride.h"

#include "engine/render/Camera.h"

namespace vessen::inline core {

VESSEN_REGISTER(CameraBackgroundOverride);

void CameraBackgroundOverride::Describe(TypeInfo<CameraBackgroundOverride>& type) {
    type.Field("BackgroundColor", &CameraBackgroundOverride::BackgroundColor);
}

void CameraBackgroundOverride::Awake() {
    // The object must carry a Camera, since the result is used untested.
    GetComponent<Camera>()->Background = BackgroundColor;
}

}
