#pragma once

#include "core/audio/AmbitGuid.h"
#include "core/serialization/SavableBehaviour.h"
#include "game/economy/ResourceCollection.h"
#include "utilities/scene/SceneReference.h"

namespace vessen::inline core {
class Assistant;
class MultiPlatformAssistantSetAsset;
}

namespace vessen::inline game {

class PlatformContent;

/// The hub's record of one room, which is there whether or not the room is.
class Platform final : public SavableBehaviour {
public:
    enum class OutputType { FruitCollector, OutputPipe };
    VESSEN_NESTED_ENUM(OutputType, FruitCollector, OutputPipe);

    /// How the room goes on producing while the player is elsewhere.
    struct BackgroundData {
        /// Produced meanwhile, and not yet in the stockpile.
        ResourceCollection Resources;
        /// Its output is collected without the player.
        bool AutoHarvest = true;
        Platform::OutputType OutputType = Platform::OutputType::FruitCollector;
        /// None until the room has been measured.
        std::optional<ResourceRate> GeneratedRate;
        /// Units a second. None for a room without a pump.
        std::optional<float> PumpRatePerSec;

        static void Describe(TypeInfo<BackgroundData>& type);
    };

    BackgroundData Background;
    AmbitGuid MachineMusic;
    /// The clones that it has until a solution of the player's is saved.
    Ref<MultiPlatformAssistantSetAsset> PreExistingAssistants;
    bool IsVisited = false;
    /// Its output is not measured.
    bool NoEstimation = false;
    SceneReference ContentScene;

    static void Describe(TypeInfo<Platform>& type);

    /// Its scene's name, by which everything knows the room.
    std::string Name() const { return ContentScene.SceneName(); }
    bool IsLoaded() const { return ContentScene.IsLoaded(); }
    /// Empty while its scene is not there. Throws for a scene without one.
    Ref<PlatformContent> Content() const;
    /// Its scene must be loaded.
    std::vector<Ref<Assistant>> Assistants() const;

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    mutable Ref<PlatformContent> content;
};

}
