#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "core/input/InputMachine.h"
#include "engine/input/Key.h"

namespace vessen::inline prototype {

/// For developers, in test and prototype scenes: S saves, R saves and reloads the profile, and 6 to 9 ride the lift
/// to the Fields, the Garden, the Study and the fuel room. Nothing works while the mouse's right button is held.
class DebugControls final : public CoroutineBehaviour {
public:
    /// The key of each room jump.
    static constexpr std::array<std::pair<Key, std::string_view>, 4> RoomKeys{{
        {Key::Digit6, "Platform_Act2_Fields"},
        {Key::Digit7, "Platform_Act1_Garden"},
        {Key::Digit8, "Platform_Act1_Study"},
        {Key::Digit9, "Platform_Act3_FuelBeast"},
    }};

    DebugControls() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<DebugControls>& type) { type.Extends<CoroutineBehaviour>(); }

private:
    void Start() override;
    void FixedUpdate() override;

    static Routine SaveAndReload();

    core::InputMachine<Keyboard> keyboard;
    core::InputMachine<Mouse> mouse;
};

}
