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

    std::vector<Node> Nodes;
    std::vector<Edge> Edges;

    static void Describe(TypeInfo<MoleculeBlueprint>& type) {
        type.Field("Nodes", &MoleculeBlueprint::Nodes).Field("Edges", &MoleculeBlueprint::Edges);
    }
};

}
