#pragma once

#include "engine/reflect/TypeInfo.h"
#include "game/economy/ResourceFlavor.h"

namespace vessen::inline game {

/// The shape of a compound: the kinds of its pieces, and which are bonded.
struct MoleculeBlueprint {
    struct Node {
        ResourceFlavor Flavor{};

        static void Describe(TypeInfo<Node>& type) { type.Field("Flavor", &Node::Flavor); }
    };

    /// Two indices into Nodes, in no direction.
    struct Edge {
        int Left = 0, Right = 0;

        static void Describe(TypeInfo<Edge>& type) { type.Field("Left", &Edge::Left).Field("Right", &Edge::Right); }
    };

    /// The most that a recipe may have.
    static constexpr size_t MaxNodes = 8;

    std::vector<Node> Nodes;
    std::vector<Edge> Edges;

    static void Describe(TypeInfo<MoleculeBlueprint>& type) {
        type.Field("Nodes", &MoleculeBlueprint::Nodes).Field("Edges", &MoleculeBlueprint::Edges);
    }

    /// The same kinds with the same bonds, however they are numbered.
    bool MatchesBlueprint(const MoleculeBlueprint& test) const;
    /// The permutation gives, for each node of the test, the node of this one that it stands for.
    bool MatchesBlueprintPermutation(const MoleculeBlueprint& test, const std::vector<int>& nodePermutation) const;
    std::string ToDebugString() const;
};

}
