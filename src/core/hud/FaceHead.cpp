#include "core/hud/FaceHead.h"

#include "core/player/RealPlayer.h"
#include "engine/xr/SimulatedHeadset.h"
#include "utilities/springs/Followers.h"

namespace vessen::inline core {

namespace {

Ref<Transform> RealHead() {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    return player ? Ref<Transform>(player->Rig->Head->GetTransform()) : nullptr;
}

}

VESSEN_REGISTER(FaceHead);

void FaceHead::Describe(TypeInfo<FaceHead>& type) {
    type.Field("RelativeRotation", &FaceHead::RelativeRotation).Field("OnlyOnYAxis", &FaceHead::OnlyOnYAxis);
    type.ExecuteAfter<FollowTransform>();
}

void FaceHead::Awake() {
    head = RealHead();
    if (!head)
        SetEnabled(false);
}

void FaceHead::Face() {
    if (!head)
        head = RealHead();
    if (!head)
        return;
    Vector3 direction = head->Position() - GetTransform().Position();
    if (OnlyOnYAxis)
        direction.y = 0.0f;
    // A window's view is wide and often tipped far down, and there a card kept upright in the room leans and skews
    // towards its edges: it turns square to the view instead, as the window's own words do.
    else if (SimulatedHeadset::IsAtWindow())
        return GetTransform().SetRotation(RelativeRotation * LookRotation(-head->Forward(), head->Up()));
    if (direction != Vector3())
        GetTransform().SetRotation(RelativeRotation * LookRotation(direction));
}

}
