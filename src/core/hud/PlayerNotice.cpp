#include "core/hud/PlayerNotice.h"

#include "core/hud/HelpBubble.h"
#include "core/player/RealPlayer.h"
#include "engine/reflect/Guard.h"

namespace vessen::inline core::PlayerNotice {
namespace {

constexpr float Seconds = 10.0f;  ///< game seconds on show: long enough for two sentences read slowly
constexpr float Ahead = 0.7f;     ///< m before the eyes, at arm's length
constexpr float Below = 0.15f;    ///< m under the eyes, where it does not hide the room

}

void Show(std::string_view text) {
    Log::Warning("(PlayerNotice) {}", text);
    const Ref<RealPlayer> player = RealPlayer::Instance();
    if (!player || !player->Rig || !player->Rig->Head)
        return;
    Guard(player.Get(), "showing a notice", [&] {
        const Transform& head = player->Rig->Head->GetTransform();
        Vector3 forward = ProjectOnPlane(head.Forward(), Axis::Up);
        forward = Length(forward) > 1e-3f ? Normalized(forward) : Axis::Forward;
        HelpBubble::Spawn(head.Position() + forward * Ahead + Axis::Down * Below, {}, text, false, Seconds);
    });
}

}
