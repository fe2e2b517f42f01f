/*
 * Registers Params and lists its fields for reflection, each with a name and the member it stands
 * for. ResourceHelpers reaches the same members through pointers, so the order here need not
 * follow ResourceFlavor. Templates come first and colours after them.
 */
#include "game/economy/ResourcePrefabs.h"

namespace vessen::inline game {

// The nested struct goes by this one name, without the scope.
VESSEN_REGISTER_AS(ResourcePrefabs::Params, "ResourcePrefabsParams");

void ResourcePrefabs::Params::Describe(TypeInfo<Params>& type) {
    // The compiler doesn't check a name against the member beside it, so the two must be kept in
    // step by hand, and a new member of Params needs its own entry. CookedCloneFruit, Wheat,
    // CookedWheat and CookedCutPlantFruit have none, as they have no template.
    type.Field("PluckPlantFruit", &Params::PluckPlantFruit)
        .Field("CutPlantFruit", &Params::CutPlantFruit)
        .Field("PluckPlantSeed", &Params::PluckPlantSeed)
        .Field("CutPlantSeed", &Params::CutPlantSeed)
        .Field("CutPlantSeedFragment", &Params::CutPlantSeedFragment)
        .Field("CookerSeed", &Params::CookerSeed)
        .Field("CookerSeedFragment", &Params::CookerSeedFragment)
        .Field("BonderSeed", &Params::BonderSeed)
        .Field("FuelCell", &Params::FuelCell)
        .Field("CookedPluckPlantFruit", &Params::CookedPluckPlantFruit)
        .Field("Mush", &Params::Mush)
        .Field("ClonePlantFruit", &Params::ClonePlantFruit)
        .Field("PluckPlantSeedFragment", &Params::PluckPlantSeedFragment)
        .Field("TonberryFruit", &Params::TonberryFruit)
        .Field("TonberrySeed", &Params::TonberrySeed)
        .Field("PopPlantFruit", &Params::PopPlantFruit)
        .Field("PopPlantSeed", &Params::PopPlantSeed)
        .Field("PopPlantSeedFragment", &Params::PopPlantSeedFragment)
        .Field("WaterPlantFruit", &Params::WaterPlantFruit)
        .Field("WaterPlantSeed", &Params::WaterPlantSeed)
        .Field("FloatPlantFruit", &Params::FloatPlantFruit)
        .Field("FloatPlantSeed", &Params::FloatPlantSeed)
        .Field("FloatPlantSeedFragment", &Params::FloatPlantSeedFragment)
        .Field("MedicineA", &Params::MedicineA)
        .Field("MedicineB", &Params::MedicineB)
        .Field("MedicineC", &Params::MedicineC)
        .Field("MedicineAFragment", &Params::MedicineAFragment)
        .Field("MedicineBFragment", &Params::MedicineBFragment)
        .Field("MedicineCFragment", &Params::MedicineCFragment)
        .Field("PluckPlantFruitColor", &Params::PluckPlantFruitColor)
        .Field("CutPlantFruitColor", &Params::CutPlantFruitColor)
        .Field("PopPlantFruitColor", &Params::PopPlantFruitColor)
        .Field("FloatPlantFruitColor", &Params::FloatPlantFruitColor)
        .Field("WaterPlantFruitColor", &Params::WaterPlantFruitColor)
        .Field("DefaultResourceColor", &Params::DefaultResourceColor);
}

}
