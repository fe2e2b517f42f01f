#pragma once

#include "engine/physics/Collider.h"
#include "game/economy/Resource.h"

namespace vessen::inline game {

/// A grabbable body that has come into a bucket, to be taken or tossed back out. Its owner reuses it.
class BucketArrival {
public:
    /// False for what a bucket ignores.
    bool Notice(const Collider& bucketTrigger, const Collider& entering);

    const std::vector<Ref<Resource>>& Resources() const { return resources; }
    /// It carries resources, and all are of the kind, if one is given.
    bool IsAllOf(std::optional<ResourceFlavor> flavor) const;
    bool IsCompound() const;

    /// With the deposit's sound.
    void Swallow() const;
    void TossOut() const;

private:
    Ref<Rigidbody> body;
    Vector3 bucket, entry;
    std::vector<Ref<Resource>> resources;
};

}
