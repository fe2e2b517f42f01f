/*
 * Looks up a blueprint by comparing it with each recipe's input in list order, so an earlier
 * recipe hides a later one of the same shape.
 */
#include "game/bonding/RecipeCollection.h"

namespace vessen::inline game {

VESSEN_REGISTER(RecipeCollection);

void TransmutationRecipe::Describe(TypeInfo<TransmutationRecipe>& type) {
    type.Field("Input", &TransmutationRecipe::Input).Field("Outputs", &TransmutationRecipe::Outputs);
}

void RecipeCollection::Describe(TypeInfo<RecipeCollection>& type) {
    type.Field("Recipes", &RecipeCollection::Recipes);
}

const TransmutationRecipe* RecipeCollection::Find(const MoleculeBlueprint& blueprint) const {
    const auto match = std::ranges::find_if(
        Recipes, [&](const TransmutationRecipe& recipe) { return blueprint.MatchesBlueprint(recipe.Input); });
    // The pointer leads into Recipes, so changing that vector can invalidate it.
    return match == Recipes.end() ? nullptr : &*match;
}

}
