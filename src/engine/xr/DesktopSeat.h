#pragma once

#include "engine/physics/Physics.h"
#include "engine/xr/DesktopPilot.h"

namespace vessen::inline engine {

class KeyCard;

/// Joins the pilot to the window: it holds the mouse, finds what the head looks at, and keeps the key card up to date.
/// It reads the world only to choose poses, so a recording of those poses replays without it.
class DesktopSeat {
public:
    /// While it is taken, it has the mouse and shows the card.
    void SetTaken(bool value);
    void Step(SimulatedBody& body);

private:
    /// The input, without what was meant for the window itself.
    DesktopState TakeInput();
    std::optional<float> DistanceToSurface();
    std::string_view StatusText() const;

    DesktopPilot pilot;
    Ref<KeyCard> card;
    std::vector<RaycastHit> hits;
    bool cardKeyWasDown = false;
    bool capturingClick = false;
};

}
