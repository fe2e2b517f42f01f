/*
 * Plays one music event for the active room, feeds it a size on each fixed step and cues a solo
 * when IsSoloDue agrees. Activating a room starts music only if none is held, and leaving one
 * fades it out and empties the member, so the next activation chooses afresh. Of its own state,
 * only the solo numbers go into a save; the timers do not.
 */
#include "game/music/MusicManager.h"

#include "core/assistants/Assistant.h"
#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/audio/FmodParameters.h"
#include "core/harness/GameHarness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/system/Log.h"
#include "game/dialogue/DialogueManager.h"
#include "game/platforms/PlatformManager.h"

namespace vessen::inline game {

VESSEN_REGISTER(MusicManager);

void MusicManager::SoloDefinition::Describe(TypeInfo<SoloDefinition>& type) {
    type.Field("Event", &SoloDefinition::Event)
        .Field("SolosStartSize", &SoloDefinition::SolosStartSize)
        .Field("SolosEndSize", &SoloDefinition::SolosEndSize);
}

void MusicManager::Describe(TypeInfo<MusicManager>& type) {
    type.Extends<SavableBehaviour>().Field("SoloDefinitions", &MusicManager::SoloDefinitions);
}

Ref<MusicManager> MusicManager::Instance() {
    return FindCached<MusicManager>();
}

void MusicManager::Awake() {
    SavableBehaviour::Awake();
    // Without a PlatformManager nothing is subscribed, and music starts only through a direct call
    // to PlayMusic.
    if (const Ref<PlatformManager> rooms = PlatformManager::Instance()) {
        rooms->OnPlatformActivated.Subscribe(this, [this](Ref<Platform> room) { OnRoomActivated(*room); });
        rooms->OnPlatformWillBecomeInactive.Subscribe(this, [this](Ref<Platform> room) {
            if (room)
                OnRoomLeft();
        });
    }
}

void MusicManager::OnDestroy() {
    SavableBehaviour::OnDestroy();
    EndMusic(StopMode::Immediate);
}

void MusicManager::Save(SaveState& state) {
    state.Put("SolosPlayed", solosPlayed);
}

void MusicManager::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto("SolosPlayed", solosPlayed);
}

void MusicManager::PlayMusic(AmbitGuid fmodEvent) {
    // The old event is allowed to fade, so it may still be heard while the new one starts.
    StopMusic();
    music = FmodAudio::CreateEvent(fmodEvent, GetGameObject());
    music->Start();
}

// Empties the member before stopping the event, so a second call finds nothing to do.
void MusicManager::EndMusic(StopMode mode) {
    if (const std::optional<EventInstance> ending = std::exchange(music, {})) {
        ending->Stop(mode);
        ending->Release();
    }
}

void MusicManager::OnRoomActivated(const Platform& room) {
    // Music that is already playing is kept together with its solos. Only the start time below is
    // renewed, which holds solos back for another 30 s.
    if (!music) {
        PlayMusic(room.MachineMusic.IsEmpty() ? AmbitGuid::Of(FmodEvents::Music_GameplaySmall_GameplaySmall)
                                              : room.MachineMusic);
        const auto solos = std::ranges::find(SoloDefinitions, room.MachineMusic, &SoloDefinition::Event);
        currentSolos = solos == SoloDefinitions.end() ? std::nullopt : std::optional(*solos);
    }
    lastRoomStartTime = GameHarness::FixedTime();
}

void MusicManager::OnRoomLeft() {
    // A solo that was cut short is made up for sooner.
    constexpr float SoloLength = 13.0f, HeadStart = 480.0f;  ///< s
    StopMusic();
    // Say a solo is cued at 1000 s and the room is left at 1008 s. The last solo then counts as
    // played at 528 s, so the next may come after 1308 s instead of 1780 s.
    if (GameHarness::FixedTime() - lastSoloTime < SoloLength)
        lastSoloTime = GameHarness::FixedTime() - HeadStart;
}

void MusicManager::FixedUpdate() {
    constexpr float ClonesPerSize = 10.0f;
    // The cast comes before the division to keep fractions: 25 clones give a size of 2.5.
    const float size =
        MusicSizeOverride.value_or(static_cast<float>(Assistant::AllAssistants().size()) / ClonesPerSize);
    if (music) {
        music->SetParameter(FmodParameters::Music_GameplaySmall_GameplaySmall_Size, size);
        if (IsSoloDue(size))
            CueSolo();
    }
    Service<AudioSystem>().SetGlobalParameter("CloneSize", size);
}

// Must be called only while music is held, since it dereferences it. Both size limits are
// inclusive, while both waits must be exceeded. As lastSoloTime starts at 0, the first solo waits
// until game time has passed 780 s, unless OnRoomLeft has moved that time back.
bool MusicManager::IsSoloDue(float size) const {
    const float now = GameHarness::FixedTime();
    return currentSolos && currentSolos->SolosStartSize <= size && size <= currentSolos->SolosEndSize &&
           now - lastSoloTime > SecondsBetweenSolos && now - lastRoomStartTime > SoloCondition_SecondsAfterSoupStart &&
           music->IsValid() && PlatformManager::Instance()->CurrentPlatform &&
           DialogueManager::Instance()->IsNotPlayingScene();
}

void MusicManager::CueSolo() {
    const std::string& path = music->Description()->Path;
    // A path not seen before enters at -1, so its first solo is number 0 and its next is 1.
    // Restored numbers carry on from where they were.
    const int solo = ++solosPlayed.try_emplace(path, -1).first->second;
    lastSoloTime = GameHarness::FixedTime();
    music->SetParameter("Solo", static_cast<float>(solo), true);
    Log::Info("(MusicManager) Cued up solo [{}] for Music Event [{}].", solo, path);
}

}
