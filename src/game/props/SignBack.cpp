/*
 * Clones a sign's face once, on waking, and sets the clone half a turn round the vertical axis.
 */
#include "game/props/SignBack.h"

namespace vessen::inline game {

VESSEN_REGISTER(SignBack);

void SignBack::Describe(TypeInfo<SignBack>& type) {
    type.Field("Face", &SignBack::Face);
}

void SignBack::Awake() {
    const Ref<GameObject> back = Instantiate(Face->GetGameObject(), {.Parent = GetTransform()});
    back->SetName("Back");
    const Vector3 front = Face->LocalPosition();
    // Negating x and z is the same half turn applied to the position: (0.1, 2, 0.05) becomes
    // (-0.1, 2, -0.05).
    back->GetTransform().SetLocalPose({-front.x, front.y, -front.z}, Euler(0.0f, 180.0f, 0.0f) * Face->LocalRotation());
}

}
