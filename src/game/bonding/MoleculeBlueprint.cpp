/*
 * Decides whether two blueprints are the same graph when their nodes may be numbered differently,
 * and writes a blueprint out as text. MatchesBlueprint takes orderings from GetAllPermutations one
 * at a time, and MatchesBlueprintPermutation tests each until one fits.
 */
#include "game/bonding/MoleculeBlueprint.h"

#include "game/bonding/Permutations.h"

#include <bitset>
#include <numeric>

namespace vessen::inline game {

bool MoleculeBlueprint::MatchesBlueprint(const MoleculeBlueprint& test) const {
    // With equal edge counts and no bond listed twice, finding each test bond here is enough; none
    // can be left over. The size limit keeps the bit indices in range and the search to 8! = 40320
    // orderings.
    if (Nodes.size() != test.Nodes.size() || Edges.size() != test.Edges.size() || Nodes.size() > MaxNodes)
        return false;
    std::vector<int> indices(Nodes.size());
    std::iota(indices.begin(), indices.end(), 0);
    for (const std::vector<int>& numbering : GetAllPermutations(std::move(indices)))
        if (MatchesBlueprintPermutation(test, numbering))
            return true;
    return false;
}

bool MoleculeBlueprint::MatchesBlueprintPermutation(const MoleculeBlueprint& test,
                                                    const std::vector<int>& nodePermutation) const {
    const auto image = [&](auto node) { return static_cast<size_t>(nodePermutation.at(static_cast<size_t>(node))); };
    for (size_t node = 0; node < test.Nodes.size(); ++node)
        if (Nodes.at(image(node)).Flavor != test.Nodes[node].Flavor)
            return false;

    std::bitset<MaxNodes * MaxNodes> adjacent;
    for (const Edge& edge : Edges) {
        const auto left = static_cast<size_t>(edge.Left), right = static_cast<size_t>(edge.Right);
        // Both directions are set, so a test may name the ends either way: the bond 1-2 sets bits
        // 10 and 17.
        adjacent.set(left * MaxNodes + right).set(right * MaxNodes + left);
    }
    return std::ranges::all_of(
        test.Edges, [&](const Edge& edge) { return adjacent.test(image(edge.Left) * MaxNodes + image(edge.Right)); });
}

std::string MoleculeBlueprint::ToDebugString() const {
    std::string text = "-MoleculeBlueprint:\n--Nodes:\n";
    for (const Node& node : Nodes)
        text += fmt::format("---{}\n", EnumName(node.Flavor));
    text += "--Edges:\n";
    for (const Edge& edge : Edges)
        text += fmt::format("---{}={}\n", edge.Left, edge.Right);
    return text;
}

}
