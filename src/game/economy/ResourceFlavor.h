/*
 * Numbers the kinds of resource and gives each a name that code can look up. ResourceHelpers
 * builds sprite tags from the name, and keeps a row per kind with its role, template and colour.
 */
#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace vessen::inline game {

/// The kinds of countable things. Saves keep the numbers, so add only at the end; the names are also those of sprites.
enum class ResourceFlavor : int32_t {
    // Zero, so a Flavor{} that nobody has set means this kind and not none.
    CloneFruit,
    CookedCloneFruit,
    Wheat,
    CookedWheat,
    CutPlantFruit,
    PluckPlantFruit,
    FuelCell,
    CookedPluckPlantFruit,
    CookedCutPlantFruit,
    PluckPlantSeed,
    CutPlantSeed,
    CookerSeed,
    BonderSeed,
    Mush,
    TonberryFruit,
    PluckPlantSeedFragment,
    CutPlantSeedFragment,
    FloatFruitSeed,
    FloatFruitSeedFragment,
    FloatFruit,
    CookerSeedFragment,
    TonberrySeed,
    PopPlantFruit,
    PopPlantSeed,
    WaterPlantFruit,
    WaterPlantSeed,
    PopPlantSeedFragment,
    MedicineA,
    MedicineB,
    MedicineC,
    MedicineAFragment,
    MedicineBFragment,
    // A kind added after this one must also go into VESSEN_ENUM below and the Kinds table in
    // ResourceHelpers.cpp.
    MedicineCFragment
};
VESSEN_ENUM(ResourceFlavor, CloneFruit, CookedCloneFruit, Wheat, CookedWheat, CutPlantFruit, PluckPlantFruit, FuelCell,
            CookedPluckPlantFruit, CookedCutPlantFruit, PluckPlantSeed, CutPlantSeed, CookerSeed, BonderSeed, Mush,
            TonberryFruit, PluckPlantSeedFragment, CutPlantSeedFragment, FloatFruitSeed, FloatFruitSeedFragment,
            FloatFruit, CookerSeedFragment, TonberrySeed, PopPlantFruit, PopPlantSeed, WaterPlantFruit, WaterPlantSeed,
            PopPlantSeedFragment, MedicineA, MedicineB, MedicineC, MedicineAFragment, MedicineBFragment,
            MedicineCFragment);

}
