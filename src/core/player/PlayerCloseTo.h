#pragma once

#include "core/coroutines/WaitConditions.h"

namespace vessen::inline core {

/// Complete while the real player's rig is nearer to a place than the distance, measured along the floor.
class PlayerCloseTo final : public WaitCondition {
public:
    /// When set, it gives the place instead of Location.
    SavableFunction<Ref<Transform>> LocationGetter;
    Vector3 Location;
    float Distance = 1.0f;  ///< m

    static void Describe(TypeInfo<PlayerCloseTo>& type);
    bool IsComplete() const override;
};

}
