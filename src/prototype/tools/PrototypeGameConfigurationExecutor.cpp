/*
 * Walks the enabled rooms of the game configuration once, in Awake, revealing each one's spot on
 * the selector and marking its cost as satisfied. The starting room is handled last and is only
 * revealed, so it is opened only if it is also among the enabled rooms.
 */
#include "prototype/tools/PrototypeGameConfigurationExecutor.h"

#include "game/level_select/LevelSelectSphere.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/platforms/GameConfiguration.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformCost.h"
#include "game/platforms/PlatformManager.h"

namespace vessen::inline prototype {

namespace {

// Rooms that are missing or carry no cost component are passed over.
void Open(const Ref<Platform>& room) {
    if (room)
        if (const Ref<PlatformCost> cost = room->GetComponent<PlatformCost>())
            cost->SetSatisfied(true);
}

}

VESSEN_REGISTER(PrototypeGameConfigurationExecutor);

void PrototypeGameConfigurationExecutor::Describe(TypeInfo<PrototypeGameConfigurationExecutor>& type) {
    type.Field("LevelSelector", &PrototypeGameConfigurationExecutor::LevelSelector);
    // Awake here searches the selector's spots and changes room costs, so both of these types have
    // to run first.
    type.ExecuteAfter<LevelSelectSphere>().ExecuteAfter<PlatformManager>();
}

// Gives the first spot whose room name matches, or null when there is no selector, no spots parent
// or no match.
Ref<LevelSelectSpot> PrototypeGameConfigurationExecutor::FirstActiveSpot(std::string_view room) const {
    if (!LevelSelector || !LevelSelector->SpotsParent)
        return {};
    for (const Ref<LevelSelectSpot>& spot : LevelSelector->SpotsParent->GetComponentsInChildren<LevelSelectSpot>())
        if (spot && spot->RoomName() == room)
            return spot;
    return {};
}

void PrototypeGameConfigurationExecutor::Awake() {
    const GameConfiguration& configuration = GameConfiguration::Instance();
    for (const PlatformRef& room : configuration.EnabledPlatforms) {
        if (const Ref<LevelSelectSpot> spot = FirstActiveSpot(room.Name())) {
            StartCoroutine(spot->Reveal(false));
            Open(spot->Level.PlatformObject());
        }
        // Runs even when no spot was found, so a room absent from the selector is still opened.
        Open(room.PlatformObject());
    }
    if (!configuration.StartingPlatform.Name().empty())
        if (const Ref<LevelSelectSpot> spot = FirstActiveSpot(configuration.StartingPlatform.Name()))
            StartCoroutine(spot->Reveal(true));
}

}
