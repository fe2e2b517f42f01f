/*
 * Keeps the sorted list of shape pairs whose padded boxes overlap, using bounding box trees split
 * by layer. Fit and Refind put a shape in a queue when its box or layer changes, and FindPairs
 * empties that queue, walks the trees and merges what is new into Pairs. Nothing here takes a pair
 * out again, even when its boxes have parted. Query reads the trees alone and leaves queue and
 * pairs untouched. Results are sorted by serial, which hides the order in which a tree was walked.
 */
#include "engine/physics/simulation/BroadPhase.h"

#include "engine/physics/simulation/BulletMath.h"
#include "engine/physics/simulation/Distance.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace vessen::inline engine::simulation {
namespace {

constexpr float Room = 0.025f;  ///< m that a shape may move before its box is fitted anew
constexpr size_t UsualPairs = 4096;

template <class Test, class Visit>
void Walk(const btDbvtNode* node, const Test& test, const Visit& visit) {
    // The box of an inner node encloses those of its children, so a failed test rules out the
    // whole branch. A null node is an empty tree.
    if (!node || !test(node->volume))
        return;
    if (node->isleaf())
        return visit(*static_cast<Shape*>(node->data));
    Walk(node->childs[0], test, visit);
    Walk(node->childs[1], test, visit);
}

btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromCE(ToBullet(bounds.Center), ToBullet(bounds.Extents));
}

}

/// For each layer, a tree of the bodies' shapes and one of the scenery's: scenery never meets scenery, even when a
/// whole room of it moves, and a shape looks only among the layers that it meets.
struct BroadPhase::Trees {
    std::array<btDbvt, Layers::Count> Bodies, Scenery;

    /// The one that holds the shape's leaf.
    btDbvt& Of(const Shape& shape) { return (shape.Carrier->Owner ? Bodies : Scenery)[shape.LeafLayer]; }
};

// The table is kept by reference and must outlive this object. A change to it affects only shapes
// that are queued afterwards, hence Refind.
BroadPhase::BroadPhase(const LayerMeetings& meets) : meets(meets), trees(std::make_unique<Trees>()) {
    for (std::vector<Pair>* list : {&Pairs, &fresh, &merged})
        list->reserve(UsualPairs);
}

BroadPhase::~BroadPhase() = default;

void BroadPhase::Fit(Shape& shape, const Bounds& bounds) {
    // Stays put while the padded box still holds the new bounds. With half sizes 0.525 and 0.5, a
    // move of 0.02 leaves 0.005 to spare, while one of 0.03 gives -0.005 and a new fit.
    if (shape.Leaf && Smallest(shape.Roomy.Extents - bounds.Extents - Abs(shape.Roomy.Center - bounds.Center)) >= 0.0f)
        return;
    shape.Roomy = Grown(bounds, Room);
    btDbvtVolume volume = VolumeOf(shape.Roomy);
    if (shape.Leaf) {
        trees->Of(shape).update(shape.Leaf, volume);
    } else {
        // Set before the insertion, because Of picks the tree by LeafLayer.
        shape.LeafLayer = shape.Layer;
        shape.Leaf = trees->Of(shape).insert(volume, &shape);
    }
    Refind(shape);
}

void BroadPhase::Refind(Shape& shape) {
    // A shape without a leaf is in no tree yet; its first Fit will insert and queue it.
    if (!shape.Leaf)
        return;
    if (shape.LeafLayer != shape.Layer) {
        // The leaf has to come out while LeafLayer still names the old tree.
        trees->Of(shape).remove(shape.Leaf);
        shape.LeafLayer = shape.Layer;
        shape.Leaf = trees->Of(shape).insert(VolumeOf(shape.Roomy), &shape);
    }
    if (!std::exchange(shape.Queued, true))
        refitted.push_back(&shape);
}

// Needs the shape's Carrier, by which Of picks the tree, so call it before that is cleared.
// Leaving the queue matters too, since FindPairs reads the Leaf of everything queued.
void BroadPhase::Remove(Shape& shape) {
    if (shape.Leaf)
        trees->Of(shape).remove(std::exchange(shape.Leaf, nullptr));
    if (std::exchange(shape.Queued, false))
        std::erase(refitted, &shape);
}

void BroadPhase::FindPairs() {
    fresh.clear();
    for (Shape* shape : refitted) {
        const auto overlaps = [&](const btDbvtVolume& volume) { return Intersect(volume, shape->Leaf->volume); };
        const auto meet = [&](Shape& other) {
            // One that is still queued will find this one in its turn.
            if (other.Carrier == shape->Carrier || other.Queued)
                return;
            Shape *first = shape, *second = &other;
            if (second->Serial < first->Serial)
                std::swap(first, second);
            const std::pair serials(first->Serial, second->Serial);
            // Needs Pairs to be in order of serials. The pair may well be known already, as
            // refitting a box often finds the same neighbours.
            if (!std::ranges::binary_search(Pairs, serials, {}, &Pair::Serials)) {
                fresh.push_back({serials, first, second});
                ++first->PairCount;
                ++second->PairCount;
            }
        };
        for (int layer = 0; layer < Layers::Count; ++layer) {
            // Only the row of the queued shape is read, so the table has to be symmetric, or the
            // outcome would depend on which of the two was queued.
            if (!meets[shape->Layer].Contains(layer))
                continue;
            Walk(trees->Bodies[layer].m_root, overlaps, meet);
            if (shape->Carrier->Owner)
                Walk(trees->Scenery[layer].m_root, overlaps, meet);
        }
        shape->Queued = false;
    }
    refitted.clear();
    if (fresh.empty())
        return;
    std::ranges::sort(fresh, {}, &Pair::Serials);
    merged.clear();
    std::ranges::merge(Pairs, fresh, std::back_inserter(merged), {}, &Pair::Serials, &Pair::Serials);
    // Swapping keeps the memory of both lists for the next step. Pointers and indices into Pairs
    // do not survive this.
    Pairs.swap(merged);
}

// Tests the padded boxes, so the list can hold shapes that the box in fact misses. Layers are not
// looked at.
void BroadPhase::Query(const Bounds& box, const Vector3& direction, float distance, std::vector<Shape*>& found) const {
    const auto isMet = [&](const btDbvtVolume& volume) {
        return CastBounds(box, direction, distance, {FromBullet(volume.Center()), FromBullet(volume.Extents())});
    };
    found.clear();
    for (const auto* forest : {&trees->Bodies, &trees->Scenery})
        for (const btDbvt& tree : *forest)
            Walk(tree.m_root, isMet, [&](Shape& shape) { found.push_back(&shape); });
    std::ranges::sort(found, {}, &Shape::Serial);
}

}
