#pragma once

#include "engine/scene/Component.h"
#include "game/bonding/MoleculeBlueprint.h"

namespace vessen::inline game {

/// The pieces of a compound and the bonds between them.
struct BondedObjectGraph {
    /// An end is empty before it is stuck into a piece, and once that piece is destroyed.
    struct Edge {
        Ref<GameObject> LeftObject, RightObject;
    };

    std::vector<Ref<GameObject>> Nodes;
    /// Each is shared with its Bond.
    std::vector<std::shared_ptr<Edge>> Edges;

    /// The left one's nodes and edges first, and none twice.
    static BondedObjectGraph Merge(const BondedObjectGraph& leftGraph, const BondedObjectGraph& rightGraph);

    bool HasEdgeBetween(Ref<GameObject> node1, Ref<GameObject> node2) const;
    /// Removes the edge, and gives the one or two graphs that are left: first that of its left end.
    std::vector<BondedObjectGraph> Split(std::shared_ptr<Edge> removedEdge);
    MoleculeBlueprint ToBlueprint() const;

private:
    std::vector<Ref<GameObject>> ConnectedTo(Ref<GameObject> start) const;
};

}
