/*
 * Answers questions about a kind from one constant table: whether it is a seed or a medicine,
 * which template it has and which colour. The table stores pointers to members of
 * ResourcePrefabs::Params, and the functions apply them to Params::Instance() when called. Sprite
 * names don't use the table; they come from the enum.
 */
#include "game/economy/ResourceHelpers.h"

#include "game/economy/ResourcePrefabs.h"

namespace vessen::inline game::ResourceHelpers {
namespace {

using Params = ResourcePrefabs::Params;
using enum ResourceFlavor;

// One role per row, so no kind is both seed and medicine, and a fragment counts as Other.
enum class Role { Other, Seed, Medicine };

struct Kind {
    ResourceFlavor Flavor;
    Role Use;
    // Null for a kind without a template, such as Wheat, which makes GetPrefab log an error.
    Ref<GameObject> Params::*Prefab;
    // Rows that leave it out take the default colour.
    Color Params::*Tint = &Params::DefaultResourceColor;
};

// Looked up by Flavor, so the order of rows is free. Kinds and members don't always share a name:
// FloatFruitSeed takes FloatPlantSeed.
constexpr Kind Kinds[] = {
    {CloneFruit, Role::Other, &Params::ClonePlantFruit},
    {CookedCloneFruit, Role::Other, nullptr},
    {Wheat, Role::Other, nullptr},
    {CookedWheat, Role::Other, nullptr},
    {CutPlantFruit, Role::Other, &Params::CutPlantFruit, &Params::CutPlantFruitColor},
    {PluckPlantFruit, Role::Other, &Params::PluckPlantFruit, &Params::PluckPlantFruitColor},
    {FuelCell, Role::Other, &Params::FuelCell},
    {CookedPluckPlantFruit, Role::Other, &Params::CookedPluckPlantFruit},
    {CookedCutPlantFruit, Role::Other, nullptr},
    {PluckPlantSeed, Role::Seed, &Params::PluckPlantSeed},
    {CutPlantSeed, Role::Seed, &Params::CutPlantSeed},
    {CookerSeed, Role::Seed, &Params::CookerSeed},
    {BonderSeed, Role::Seed, &Params::BonderSeed},
    {Mush, Role::Other, &Params::Mush},
    {TonberryFruit, Role::Other, &Params::TonberryFruit},
    {PluckPlantSeedFragment, Role::Other, &Params::PluckPlantSeedFragment},
    {CutPlantSeedFragment, Role::Other, &Params::CutPlantSeedFragment},
    {FloatFruitSeed, Role::Seed, &Params::FloatPlantSeed},
    {FloatFruitSeedFragment, Role::Other, &Params::FloatPlantSeedFragment},
    {FloatFruit, Role::Other, &Params::FloatPlantFruit, &Params::FloatPlantFruitColor},
    {CookerSeedFragment, Role::Other, &Params::CookerSeedFragment},
    {TonberrySeed, Role::Seed, &Params::TonberrySeed},
    {PopPlantFruit, Role::Other, &Params::PopPlantFruit, &Params::PopPlantFruitColor},
    {PopPlantSeed, Role::Seed, &Params::PopPlantSeed},
    {WaterPlantFruit, Role::Other, &Params::WaterPlantFruit, &Params::WaterPlantFruitColor},
    {WaterPlantSeed, Role::Seed, &Params::WaterPlantSeed},
    {PopPlantSeedFragment, Role::Other, &Params::PopPlantSeedFragment},
    {MedicineA, Role::Medicine, &Params::MedicineA},
    {MedicineB, Role::Medicine, &Params::MedicineB},
    {MedicineC, Role::Medicine, &Params::MedicineC},
    {MedicineAFragment, Role::Other, &Params::MedicineAFragment},
    {MedicineBFragment, Role::Other, &Params::MedicineBFragment},
    {MedicineCFragment, Role::Other, &Params::MedicineCFragment},
};

const Kind* FindKind(ResourceFlavor flavor) {
    const Kind* found = std::ranges::find(Kinds, flavor, &Kind::Flavor);
    // A miss gives the end of the array, which must not be read, so callers get null.
    return found == std::end(Kinds) ? nullptr : found;
}

}

bool IsSeed(ResourceFlavor flavor) {
    const Kind* kind = FindKind(flavor);
    if (!kind)
        Log::Error("A resource was added without specifying whether it was a seed!");
    // A kind without a row is logged and then treated as no seed; IsMedicine says no without
    // logging.
    return kind && kind->Use == Role::Seed;
}

bool IsMedicine(ResourceFlavor flavor) {
    const Kind* kind = FindKind(flavor);
    return kind && kind->Use == Role::Medicine;
}

std::string SpriteName(ResourceFlavor flavor) {
    // Renaming an enumerator changes the sprite that is asked for.
    return EnumName(flavor);
}

std::string SpriteTag(ResourceFlavor flavor) {
    return fmt::format("<sprite name=\"{}\">", SpriteName(flavor));
}

Ref<GameObject> GetPrefab(ResourceFlavor flavor) {
    // A field that is there but was left empty is returned as it is, with no log.
    if (const Kind* kind = FindKind(flavor); kind && kind->Prefab)
        return Params::Instance().*kind->Prefab;
    Log::Error("No prefab set for this resource: [{}]", EnumName(flavor));
    return nullptr;
}

Color GetAssociatedColor(ResourceFlavor flavor) {
    const Kind* kind = FindKind(flavor);
    return Params::Instance().*(kind ? kind->Tint : &Params::DefaultResourceColor);
}

}
