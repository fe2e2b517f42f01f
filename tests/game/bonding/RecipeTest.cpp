/*
 * Checks that molecules match by which flavours are joined, however their nodes are numbered, and
 * that permutations come out complete and without repeats.
 */
#include "game/bonding/Permutations.h"
#include "game/bonding/RecipeCollection.h"

#include <gtest/gtest.h>

#include <set>

namespace vessen::inline tests {
namespace {

constexpr MoleculeBlueprint::Node A{ResourceFlavor::PluckPlantFruit}, B{ResourceFlavor::CutPlantFruit},
    C{ResourceFlavor::Mush};

TEST(Recipes, MatchTheSameMoleculeHoweverItIsNumbered) {
    const MoleculeBlueprint chain{{A, B, C}, {{0, 1}, {1, 2}}};
    // The second recipe lists B first but joins it to both A and C, so it is still A-B-C; {A, C,
    // B} puts C in the middle and fails.
    const std::vector<std::pair<MoleculeBlueprint, bool>> cases{
        {{{C, B, A}, {{0, 1}, {1, 2}}}, true},  {{{B, A, C}, {{0, 1}, {0, 2}}}, true},
        {{{A, C, B}, {{0, 1}, {1, 2}}}, false}, {{{A, B, C}, {{0, 1}, {1, 2}, {2, 0}}}, false},
        {{{A, B, A}, {{0, 1}, {1, 2}}}, false}, {{}, false}};
    for (const auto& [recipe, matches] : cases)
        EXPECT_EQ(chain.MatchesBlueprint(recipe), matches) << recipe.ToDebugString();
    const MoleculeBlueprint single{{A}, {}};
    EXPECT_TRUE(single.MatchesBlueprint(single));
}

TEST(Recipes, EveryOrderingIsTriedOnce) {
    // A multiset keeps repeats, so a second copy would count 2. Five items have 5! = 120
    // orderings.
    std::multiset<std::vector<int>> seen;
    for (const std::vector<int>& order : GetAllPermutations<int>({0, 1, 2, 3, 4}))
        EXPECT_EQ(seen.count(*seen.insert(order)), 1u);
    EXPECT_EQ(seen.size(), 120u);
}

}
}
