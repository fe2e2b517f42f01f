/*
 * Keeps track of which pieces are bonded to which, as lists of nodes and shared edges. Merge joins
 * two graphs when things are bonded, Split walks the remaining edges to find what a cut separates,
 * and ToBlueprint turns the live objects into indices and flavors.
 */
#include "game/bonding/BondedObjectGraph.h"

#include "game/economy/Resource.h"

namespace vessen::inline game {

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::ranges::find(list, item) != list.end();
}

template <class T>
void AddMissing(std::vector<T>& list, const std::vector<T>& more) {
    for (const T& item : more)
        if (!Contains(list, item))
            list.push_back(item);
}

}

BondedObjectGraph BondedObjectGraph::Merge(const BondedObjectGraph& leftGraph, const BondedObjectGraph& rightGraph) {
    BondedObjectGraph merged;
    for (const BondedObjectGraph* graph : {&leftGraph, &rightGraph}) {
        AddMissing(merged.Nodes, graph->Nodes);
        // Edges are compared by pointer, so two bonds between the same pieces both stay.
        AddMissing(merged.Edges, graph->Edges);
    }
    return merged;
}

bool BondedObjectGraph::HasEdgeBetween(Ref<GameObject> node1, Ref<GameObject> node2) const {
    return std::ranges::any_of(Edges, [&](const std::shared_ptr<Edge>& edge) {
        return (edge->LeftObject == node1 && edge->RightObject == node2) ||
               (edge->LeftObject == node2 && edge->RightObject == node1);
    });
}

std::vector<Ref<GameObject>> BondedObjectGraph::ConnectedTo(Ref<GameObject> start) const {
    std::vector<Ref<GameObject>> visited{start};
    // The list is also the queue of nodes still to visit. It grows inside the loop, which is why
    // it is walked by index. A ring ends too, as no node is added twice.
    for (size_t next = 0; next < visited.size(); ++next) {
        for (const std::shared_ptr<Edge>& edge : Edges) {
            const Ref<GameObject> node = visited[next];
            const Ref<GameObject> other = edge->LeftObject == node    ? edge->RightObject
                                          : edge->RightObject == node ? edge->LeftObject
                                                                      : nullptr;
            if (other && !Contains(visited, other))
                visited.push_back(other);
        }
    }
    return visited;
}

// The edge is taken by value, so it outlives the erasure even when the caller passes an element of
// Edges.
std::vector<BondedObjectGraph> BondedObjectGraph::Split(std::shared_ptr<Edge> removedEdge) {
    std::erase(Edges, removedEdge);
    BondedObjectGraph left, right;
    left.Nodes = ConnectedTo(removedEdge->LeftObject ? removedEdge->LeftObject : removedEdge->RightObject);
    // In a ring A-B-C, cutting A-B still reaches B by way of C: 3 of 3 nodes, so one graph is
    // left. The count works only while Nodes has no duplicates and holds every piece that an edge
    // names.
    if (left.Nodes.size() == Nodes.size())
        return {*this};
    for (const Ref<GameObject>& node : Nodes)
        if (!Contains(left.Nodes, node))
            right.Nodes.push_back(node);
    for (const std::shared_ptr<Edge>& edge : Edges) {
        // No remaining edge can join the two sides, so one end in the left graph settles it. A
        // half-filled edge goes by its filled end.
        const bool touchesLeft = Contains(left.Nodes, edge->LeftObject) || Contains(left.Nodes, edge->RightObject);
        (touchesLeft ? left : right).Edges.push_back(edge);
    }
    return {left, right};
}

MoleculeBlueprint BondedObjectGraph::ToBlueprint() const {
    const auto indexOf = [this](Ref<GameObject> node) {
        return static_cast<int>(std::ranges::find(Nodes, node) - Nodes.begin());
    };
    MoleculeBlueprint blueprint;
    for (const Ref<GameObject>& node : Nodes)
        blueprint.Nodes.push_back({node->GetComponentInChildren<Resource>()->Flavor});
    for (const std::shared_ptr<Edge>& edge : Edges)
        if (edge->LeftObject && edge->RightObject)
            blueprint.Edges.push_back({indexOf(edge->LeftObject), indexOf(edge->RightObject)});
    return blueprint;
}

}
