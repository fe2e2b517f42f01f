/*
 * Holds the templates and colours of the kinds as plain fields of one shared set of parameters,
 * which ResourceHelpers reads through Instance().
 */
#pragma once

#include "engine/scene/Component.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline game {

struct ResourcePrefabs {
    /// The template and colour of each kind. Ask ResourceHelpers for them.
    struct Params : ScriptParams<Params> {
        // A kind that is to have a template needs a field here, an entry in Describe and a row in
        // ResourceHelpers.
        Ref<GameObject> PluckPlantFruit, CutPlantFruit, PluckPlantSeed, CutPlantSeed, CutPlantSeedFragment, CookerSeed,
            CookerSeedFragment, BonderSeed, FuelCell, CookedPluckPlantFruit, Mush, ClonePlantFruit,
            PluckPlantSeedFragment, TonberryFruit, TonberrySeed, PopPlantFruit, PopPlantSeed, PopPlantSeedFragment,
            WaterPlantFruit, WaterPlantSeed, FloatPlantFruit, FloatPlantSeed, FloatPlantSeedFragment, MedicineA,
            MedicineB, MedicineC, MedicineAFragment, MedicineBFragment, MedicineCFragment;
        // Five fruits have a colour of their own; the other kinds share the default.
        Color PluckPlantFruitColor, CutPlantFruitColor, PopPlantFruitColor, FloatPlantFruitColor, WaterPlantFruitColor,
            DefaultResourceColor;

        static void Describe(TypeInfo<Params>& type);
    };
};

}
