#pragma once

#include "engine/scene/Component.h"
#include "game/lighting/TimeOfDay.h"

namespace vessen::inline game {

/// Marks an object that exists only at certain times. The light baker reads it too, and links nothing else of the game.
class EnabledInTimeOfDay final : public Component {
public:
    TimeOfDay Mode = TimeOfDay::Day;

    static void Describe(TypeInfo<EnabledInTimeOfDay>& type);

    bool IsShownAt(TimeOfDay time) const { return static_cast<int>(Mode) & static_cast<int>(time); }
};

}
