/*
 * Stretches an object along its y axis to follow a shader global, on waking and at each fixed
 * update.
 */
#include "game/lighting/WindowBlind.h"

#include "engine/render/PropertyBlock.h"

namespace vessen::inline game {

VESSEN_REGISTER(WindowBlind);

void WindowBlind::Describe(TypeInfo<WindowBlind>& type) {
    type.Field("Rolled", &WindowBlind::Rolled);
}

void WindowBlind::Follow() {
    const float drawn = std::clamp(ShaderGlobals().GetFloat("_CloseWindows"), 0.0f, 1.0f);
    Transform& transform = GetTransform();
    const Vector3 scale = transform.LocalScale();
    // With Rolled at 0.03, a global of 0 gives 0.03, 0.5 gives 0.515 and 1 gives 1.
    const float length = Rolled + (1.0f - Rolled) * drawn;
    if (scale.y != length)
        transform.SetLocalScale({scale.x, length, scale.z});
}

}
