/*
 * Polls the keyboard on each fixed step and turns key presses into saves, a profile reload or a
 * room change. Guards run from general to specific: no keyboard or a held right mouse button stops
 * everything, while a reload in progress blocks only another reload and the room jumps.
 */
#include "prototype/tools/DebugControls.h"

#include "core/harness/GameHarness.h"
#include "core/input/VessenInputSystem.h"
#include "core/loading/SceneLoadingManager.h"
#include "core/serialization/SaveManager.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformTransition.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(DebugControls);

void DebugControls::Start() {
    keyboard = VessenInputSystem::Instance().QueryMachine<Keyboard>();
    mouse = VessenInputSystem::Instance().QueryMachine<Mouse>();
}

void DebugControls::FixedUpdate() {
    // Comes before the early returns, so the base class gets its fixed step even when no keyboard
    // is connected.
    CoroutineBehaviour::FixedUpdate();
    const Keyboard* keys = keyboard.Device();
    if (!keys)
        return;
    // A missing mouse does not block the keys.
    if (const Mouse* buttons = mouse.Device(); buttons && buttons->RightButton.IsPressed())
        return;
    const bool reloading = SceneLoadingManager::ReloadingProfileInstance();

    // Started on the harness, so the routine does not depend on this component, which the reload
    // may take away.
    if ((*keys)[Key::R].WasPressedThisFrame() && !reloading)
        GameHarness::Instance()->StartCoroutine(SaveAndReload());
    if ((*keys)[Key::S].WasPressedThisFrame())
        if (const Ref<SaveManager> saves = SaveManager::Instance())
            saves->RequestSave();

    const Ref<PlatformManager> rooms = PlatformManager::Instance();
    const Ref<PlatformTransition> lift = PlatformTransition::Instance();
    // A jump needs both managers and must not begin while another room change is under way.
    if (reloading || !rooms || !lift || rooms->ChangingPlatforms())
        return;
    for (const auto& [key, room] : RoomKeys) {
        if (!(*keys)[key].WasPressedThisFrame())
            continue;
        // The lift would sink the room before finding that there is nowhere to go.
        if (rooms->GetPlatformIndex(room) < 0)
            Log::Warning("(DebugControls) There is no room [{}] to jump to.", room);
        else
            lift->ChangePlatform(std::string(room));
    }
}

Routine DebugControls::SaveAndReload() {
    if (const Ref<SaveManager> saves = SaveManager::Instance())
        saves->RequestSave();
    // Leaves one fixed step between the save request and the reload. Without a save manager the
    // reload still goes ahead, with nothing requested.
    co_await WaitForFixedUpdate{};
    co_await SceneLoadingManager::ReloadProfileInstance();
}

}
