#include "core/hud/HandNotice.h"

#include "core/hud/HelpBubble.h"
#include "core/player/RealPlayer.h"

namespace vessen::inline core {
namespace {

/// m above the hand, and beyond it away from the eyes: far enough for the words to be read whole, near enough for their
/// line to show which hand.
constexpr float Above = 0.12f, Beyond = 0.35f;

/// Where the bubble stands from the hand, in the world's axes.
Vector3 OffsetFrom(const Transform& hand) {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    if (!player || !player->Rig || !player->Rig->Head)
        return Axis::Up * (Above + Beyond);
    const Vector3 away = ProjectOnPlane(hand.Position() - player->Rig->Head->GetTransform().Position(), Axis::Up);
    return Axis::Up * Above + (LengthSquared(away) > 1e-6f ? Normalized(away) : Vector3()) * Beyond;
}

}

VESSEN_REGISTER(HandNotice);

void HandNotice::Show(Transform& hand, std::string_view text) {
    GameObject& object = hand.GetGameObject();
    Ref<HandNotice> notice = object.GetComponent<HandNotice>();
    if (!notice)
        notice = object.AddComponent<HandNotice>();
    if (notice->bubble && notice->said == text)
        return;
    if (notice->bubble)
        notice->bubble->Hide();
    notice->said = text;
    notice->bubble = HelpBubble::Spawn(Ref<Transform>(hand), OffsetFrom(hand), text, true, true, Seconds);
}

}
