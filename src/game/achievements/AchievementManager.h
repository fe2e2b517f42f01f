/*
 * Lists the achievements and declares the two calls by which the game reports progress on them.
 * Callers use the enum, while the member's name is what the implementation hands to the store.
 */
#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace vessen::inline game {

/// A member's name is the achievement's name with the service.
enum class AchievementID : int32_t {
    // The numbers are written out, with gaps between the groups, so a new member can join its
    // group without shifting the others. Records are filed under the names, so renaming a member
    // cuts it off from progress that players have already saved.
    None = 0,
    FrogBeastComplete = 1,
    BellBeastComplete = 2,
    FuelBeastComplete = 3,
    StoryComplete = 4,
    ChallengeGarden = 10,
    ChallengePopPlant = 11,
    ChallengeLaboratory = 12,
    ChallengeLaboratoryB = 13,
    ChallengeSanctuary = 14,
    ChallengeWaterBond = 15,
    ChallengeBadgertails2 = 16,
    ChallengeLaboratory2 = 17,
    ChallengeOxygenMachine = 18,
    ChallengeSinkingFeeling = 19,
    ChallengeLongBoi = 20,
    ChallengeTrafficJam = 21,
    ChallengeWaterMedicine = 22,
    DropTokenOutWindow = 101,
    MaxClonesOnPlatform = 102,
    PlayPianoSong = 104,
    InfiniteBlusherSeeds = 105,
    InfinitePopPlantSeeds = 106,
    InfiniteBadgertailSeeds = 107,
    InfiniteFloatFruitSeeds = 108
};
// Repeats the members by hand for the enum's reflection, so a member added above has to be added
// here too.
VESSEN_ENUM(AchievementID, None, FrogBeastComplete, BellBeastComplete, FuelBeastComplete, StoryComplete,
            ChallengeGarden, ChallengePopPlant, ChallengeLaboratory, ChallengeLaboratoryB, ChallengeSanctuary,
            ChallengeWaterBond, ChallengeBadgertails2, ChallengeLaboratory2, ChallengeOxygenMachine,
            ChallengeSinkingFeeling, ChallengeLongBoi, ChallengeTrafficJam, ChallengeWaterMedicine, DropTokenOutWindow,
            MaxClonesOnPlatform, PlayPianoSong, InfiniteBlusherSeeds, InfinitePopPlantSeeds, InfiniteBadgertailSeeds,
            InfiniteFloatFruitSeeds);

/// The game's gateway to the achievement service. It keeps no state and only logs the answers, so asking twice is
/// harmless.
namespace AchievementManager {

void Unlock(AchievementID id);
void AddCount(AchievementID id, uint64_t count);

}

}
