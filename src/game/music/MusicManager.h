#pragma once

#include "core/audio/AmbitGuid.h"
#include "core/serialization/SavableBehaviour.h"
#include "engine/audio/EventInstance.h"

namespace vessen::inline game {

class Platform;

/// Plays the current room's music, which grows with the number of clones, and now and then cues a solo.
class MusicManager final : public SavableBehaviour {
public:
    struct SoloDefinition {
        AmbitGuid Event;
        /// The sizes of the music at which solos are played.
        float SolosStartSize = 0.0f, SolosEndSize = 0.0f;

        static void Describe(TypeInfo<SoloDefinition>& type);
    };

    static constexpr float SecondsBetweenSolos = 780.0f;
    static constexpr float SoloCondition_SecondsAfterSoupStart = 30.0f;

    std::vector<SoloDefinition> SoloDefinitions;
    /// In place of a tenth of the number of clones.
    std::optional<float> MusicSizeOverride;

    static void Describe(TypeInfo<MusicManager>& type);
    /// Empty when there is none.
    static Ref<MusicManager> Instance();

    void PlayMusic(AmbitGuid fmodEvent);
    void StopMusic() { EndMusic(StopMode::AllowFadeOut); }

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnRoomActivated(const Platform& room);
    void OnRoomLeft();
    void EndMusic(StopMode mode);
    bool IsSoloDue(float size) const;
    void CueSolo();

    std::optional<EventInstance> music;
    std::optional<SoloDefinition> currentSolos;
    /// The last solo's number, by the music's path.
    std::map<std::string, int> solosPlayed;
    float lastSoloTime = 0.0f, lastRoomStartTime = 0.0f;  ///< game seconds
};

}
