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
    if (!node || !test(node->volume))
        return;
    if (node->isleaf())
        return visit(*static_cast<Shape*>(node->data));
    Walk(node->childs[0], test, visit);
    Walk(node->childs[1], test, visit);
}

}

/// Two trees, since scenery never meets scenery, even when a whole room of it moves.
struct BroadPhase::Trees {
    btDbvt Bodies, Scenery;

    btDbvt& Of(const Shape& shape) { return shape.Carrier->Owner ? Bodies : Scenery; }
};

BroadPhase::BroadPhase() : trees(std::make_unique<Trees>()) {
    for (std::vector<Pair>* list : {&Pairs, &fresh, &merged})
        list->reserve(UsualPairs);
}

BroadPhase::~BroadPhase() = default;

void BroadPhase::Fit(Shape& shape, const Bounds& bounds) {
    if (shape.Leaf && Smallest(shape.Roomy.Extents - bounds.Extents - Abs(shape.Roomy.Center - bounds.Center)) >= 0.0f)
        return;
    shape.Roomy = Grown(bounds, Room);
    btDbvtVolume volume = btDbvtVolume::FromCE(ToBullet(shape.Roomy.Center), ToBullet(shape.Roomy.Extents));
    if (shape.Leaf)
        trees->Of(shape).update(shape.Leaf, volume);
    else
        shape.Leaf = trees->Of(shape).insert(volume, &shape);
    if (!std::exchange(shape.Queued, true))
        refitted.push_back(&shape);
}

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
            if (!std::ranges::binary_search(Pairs, serials, {}, &Pair::Serials)) {
                fresh.push_back({serials, first, second});
                ++first->PairCount;
                ++second->PairCount;
            }
        };
        Walk(trees->Bodies.m_root, overlaps, meet);
        if (shape->Carrier->Owner)
            Walk(trees->Scenery.m_root, overlaps, meet);
        shape->Queued = false;
    }
    refitted.clear();
    if (fresh.empty())
        return;
    std::ranges::sort(fresh, {}, &Pair::Serials);
    merged.clear();
    std::ranges::merge(Pairs, fresh, std::back_inserter(merged), {}, &Pair::Serials, &Pair::Serials);
    Pairs.swap(merged);
}

void BroadPhase::Query(const Bounds& box, const Vector3& direction, float distance, std::vector<Shape*>& found) const {
    const auto isMet = [&](const btDbvtVolume& volume) {
        return CastBounds(box, direction, distance, {FromBullet(volume.Center()), FromBullet(volume.Extents())});
    };
    found.clear();
    for (const btDbvt* tree : {&trees->Bodies, &trees->Scenery})
        Walk(tree->m_root, isMet, [&](Shape& shape) { found.push_back(&shape); });
    std::ranges::sort(found, {}, &Shape::Serial);
}

}
