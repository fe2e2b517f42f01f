#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Rigidbody;
}

namespace vessen::inline core {

/// Lets the bodies below it fall into place, for laying out a scene, and puts every other body back.
class PhysicsSimulator final : public Component {
public:
    struct SimulatedBody {
        Ref<Rigidbody> Rigidbody;
        Vector3 originalLocalPosition;
        Quaternion originalLocalRotation;
        bool ShouldSimulate = false;
    };

    int MaxIterations = 500;

    static void Describe(TypeInfo<PhysicsSimulator>& type);

    void RunSimulation();
    void ResetSimulation();
    bool CanResetSimulation() const { return simulatedBodies.has_value(); }

private:
    /// Puts those back for which the test holds, and counts them.
    int PutBack(const std::function<bool(const SimulatedBody&)>& which) const;

    std::optional<std::vector<SimulatedBody>> simulatedBodies;
};

}
