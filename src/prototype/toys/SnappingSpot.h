#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline prototype {

/// Makes the snap spot on its object click as things are put on it and taken off.
class SnappingSpot final : public Component {
public:
    static void Describe(TypeInfo<SnappingSpot>&) {}

private:
    void Awake() override;
};

}
