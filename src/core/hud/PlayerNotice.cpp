#include "core/hud/PlayerNotice.h"

#include "core/hud/HelpBubble.h"
#include "core/player/RealPlayer.h"
#include "engine/reflect/Guard.h"

namespace vessen::inline core::PlayerNotice {
namespace {

constexpr float Seconds = 10.0f;  ///< game seconds on show: long enough for two sentences read slowly
constexpr float Ahead = 0.7f;     ///< m before the eyes, at arm's length
constexpr float Below = 0.25f;    ///< m under the line of sight to the bubble's foot, so that its text sits in view

Ref<Transform>& Place() {
    static Ref<Transform> place;
    return place;
}

Ref<HelpBubble>& Shown() {
    static Ref<HelpBubble> shown;
    return shown;
}

}

void Show(std::string_view text) {
    Log::Warning("(PlayerNotice) {}", text);
    const Ref<RealPlayer> player = RealPlayer::Instance();
    if (!player || !player->Rig || !player->Rig->Head)
        return;
    Guard(player.Get(), "showing a notice", [&] {
        if (const Ref<HelpBubble> older = Shown())
            older->Hide();
        const Transform& head = player->Rig->Head->GetTransform();
        // Where the player looks, also when that is down at something in their hands.
        const Vector3 at = Place() ? Place()->Position() : head.Position() + head.Forward() * Ahead - head.Up() * Below;
        Shown() = HelpBubble::Spawn(at, {}, text, false, Seconds);
    });
}

void SetPlace(Ref<Transform> place) {
    Place() = place;
}

}
