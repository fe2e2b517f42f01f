/*
 * Replaces the scene's music manager with its own event while enabled, and feeds that event a size
 * parameter from the curve on each update.
 */
#include "prototype/setup/GameplayMusicOverride.h"

#include "core/audio/FmodAudio.h"
#include "game/music/MusicManager.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(GameplayMusicOverride);

void GameplayMusicOverride::Describe(TypeInfo<GameplayMusicOverride>& type) {
    type.Field("musicScaleCurve", &GameplayMusicOverride::musicScaleCurve);
}

void GameplayMusicOverride::OnEnable() {
    // The manager is destroyed, not paused, and OnDisable does not bring it back.
    if (const Ref<MusicManager> music = FindObjectOfType<MusicManager>())
        Destroy(music);
    musicInstance = FmodAudio::CreateEvent(MusicEvent, this);
    musicInstance.Start();
}

void GameplayMusicOverride::OnDisable() {
    // Released right after the stop: FMOD keeps a released event alive until its fade has
    // finished.
    musicInstance.Stop(StopMode::AllowFadeOut);
    musicInstance.Release();
    musicInstance = {};
}

void GameplayMusicOverride::Update() {
    if (musicInstance.IsValid())
        musicInstance.SetParameter(FmodParameters::Music_GameplaySmall_GameplaySmall_Size,
                                   musicScaleCurve.Evaluate(static_cast<float>(Time::Now())));
}

}
