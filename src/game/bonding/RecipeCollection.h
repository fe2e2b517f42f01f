#pragma once

#include "game/bonding/MoleculeBlueprint.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline game {

struct TransmutationRecipe {
    MoleculeBlueprint Input;
    /// One resource is made for each.
    std::vector<ResourceFlavor> Outputs;

    static void Describe(TypeInfo<TransmutationRecipe>& type);
};

/// What a cooker can make.
class RecipeCollection final : public Asset {
public:
    /// The first that matches wins.
    std::vector<TransmutationRecipe> Recipes;

    static void Describe(TypeInfo<RecipeCollection>& type);

    /// Null when none matches.
    const TransmutationRecipe* Find(const MoleculeBlueprint& blueprint) const;
};

}
