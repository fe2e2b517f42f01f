#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Lets its object fall by hand, in frames or in fixed steps, so that the two can be compared.
class SimpleGravity final : public Component {
public:
    bool Started = false;
    bool Fixed = false;

    static void Describe(TypeInfo<SimpleGravity>& type);

private:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    void Fall(std::string_view tickSeries, std::string_view stepSeries);

    float velocity = 0.0f;  ///< m/s
};

}
