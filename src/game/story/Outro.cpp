/*
 * Sets up the player and the headset for the outro, and leaves it for the main menu at the end.
 * One component changes the view as it wakes and puts the foveation level back when it is
 * destroyed; the other waits for a timeline marker and then starts the menu's load. The two share
 * no state.
 */
#include "game/story/Outro.h"

#include "core/loading/SceneLoadingManager.h"
#include "core/player/RealPlayer.h"
#include "engine/system/SystemInfo.h"
#include "engine/xr/XRManager.h"

namespace vessen::inline game {
VESSEN_REGISTER(OutroReturnToMainMenu);
VESSEN_REGISTER(OutroTweaks);

void OutroReturnToMainMenu::Describe(TypeInfo<OutroReturnToMainMenu>&) {}

void OutroReturnToMainMenu::OnNotify(PlayableDirector&, const Marker& marker) {
    if (!marker.As<GenericMarker>())
        return;
    // On the manager, which outlives this scene.
    const Ref<SceneLoadingManager> loading = SceneLoadingManager::Instance();
    loading->RunCoroutine(SceneLoadingManager::LoadSceneAsync(std::string(SceneLoadingManager::MainMenuScenePath),
                                                              LoadSceneMode::Single, true));
}

void OutroTweaks::Describe(TypeInfo<OutroTweaks>& type) {
    type.Field("PlayerRigs", &OutroTweaks::PlayerRigs);
}

void OutroTweaks::Awake() {
    if constexpr (Platform::IsAndroid) {
        if (XRLoader* headset = XRManager::Running()) {
            // Read before the level is switched off, because OnDestroy has only this copy to go
            // back to. A headset that reports no foveation counts as having the default
            // XRFoveation level.
            initialFfrLevel = headset->Foveation().value_or(XRFoveation()).Level;
            headset->TrySetFoveationLevel(FoveationLevel::Off);
            Log::Info("Disabling FFR. Previous level was: {}", EnumName(initialFfrLevel));
        }
    }
    for (const Ref<RealPlayer>& rig : PlayerRigs)
        if (rig)
            rig->SetHandsVisible(false);
}

void OutroTweaks::OnDestroy() {
    if constexpr (Platform::IsAndroid) {
        if (XRLoader* headset = XRManager::Running()) {
            headset->TrySetFoveationLevel(initialFfrLevel);
            Log::Info("Restoring FFR to level: {}", EnumName(initialFfrLevel));
        }
    }
}

}
