#include "core/hud/FaceHead.h"

#include "engine/render/Camera.h"
#include "utilities/springs/Followers.h"

namespace vessen::inline core {

VESSEN_REGISTER(FaceHead);

void FaceHead::Describe(TypeInfo<FaceHead>& type) {
    type.Field("RelativeRotation", &FaceHead::RelativeRotation).Field("OnlyOnYAxis", &FaceHead::OnlyOnYAxis);
    type.ExecuteAfter<FollowTransform>();
}

void FaceHead::Face() {
    const Ref<Camera> head = Camera::Main();
    if (!head)
        return;
    Vector3 direction = head->GetTransform().Position() - GetTransform().Position();
    if (OnlyOnYAxis)
        direction.y = 0.0f;
    if (direction != Vector3())
        GetTransform().SetRotation(RelativeRotation * LookRotation(direction));
}

}
