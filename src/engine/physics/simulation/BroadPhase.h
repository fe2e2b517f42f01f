#pragma once

#include "engine/physics/simulation/Body.h"
#include "engine/scene/Layers.h"

namespace vessen::inline engine::simulation {

/// Two shapes whose roomy boxes overlap, the older one first.
struct Pair {
    enum class Touch : uint8_t { None, Solid, Trigger };
    static constexpr int NoManifold = -1;

    std::pair<uint64_t, uint64_t> Serials;
    Shape* First = nullptr;
    Shape* Second = nullptr;
    int ManifoldIndex = NoManifold;
    /// What the components were last told.
    Touch Told = Touch::None;

    bool IsStirred() const { return First->Carrier->Stirred || Second->Carrier->Stirred; }
};

/// For each layer, those that it meets.
using LayerMeetings = std::array<LayerMask, Layers::Count>;

/// Finds what is near what, among shapes whose layers meet. Nothing that it answers depends on the form that its
/// trees happen to have.
class BroadPhase {
public:
    /// In the order of their serials.
    std::vector<Pair> Pairs;

    explicit BroadPhase(const LayerMeetings& meets);
    ~BroadPhase();

    /// Makes sure that the shape's roomy box holds these bounds.
    void Fit(Shape& shape, const Bounds& bounds);
    /// Looks again for all that the shape meets, as after its layer or the layers' rules changed.
    void Refind(Shape& shape);
    /// Its pairs are the caller's to drop.
    void Remove(Shape& shape);
    /// Adds the pairs that fitting has brought about.
    void FindPairs();

    /// Refills a list, oldest first, with the shapes that a box may meet as it moves along a direction.
    void Query(const Bounds& box, const Vector3& direction, float distance, std::vector<Shape*>& found) const;

private:
    struct Trees;

    const LayerMeetings& meets;
    std::unique_ptr<Trees> trees;
    std::vector<Shape*> refitted;
    std::vector<Pair> fresh, merged;
};

}
