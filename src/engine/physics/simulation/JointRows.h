#pragma once

#include "engine/physics/simulation/Body.h"

namespace vessen::inline engine::simulation {

/// What one joint asks of its two bodies in one step.
///
/// Each row is made independent of the locks before it. So one pass of the solver meets them all exactly, and motors,
/// springs and limits feel the true inertia about the hinge, however light or long the lever is.
class JointRows {
public:
    /// A way in which the own body can move against the connected one, and the speed wanted along it.
    struct Row {
        Vector3 Linear, OwnAngular, ConnectedAngular;
        /// What the locks before it already contribute to its speed.
        float Given = 0.0f;
        float Wanted = 0.0f;
        float LeastImpulse = -Infinity, MostImpulse = Infinity;
    };

    const Body& Own;
    const Body& Connected;
    const float Seconds;

    JointRows(const Body& own, const Body& connected, float seconds)
        : Own(own), Connected(connected), Seconds(seconds) {}

    Row Along(const Vector3& direction, const Vector3& ownPoint, const Vector3& connectedPoint) const;
    Row About(const Vector3& axis) const;
    /// m/s or rad/s, as it will be if nothing but the locks acts.
    float Speed(const Row& row) const;

    /// Locks come first. The error, in metres or radians, is undone over the next steps.
    void Lock(Row row, float error);
    void Drive(Row row, float speed, float leastImpulse, float mostImpulse);
    /// Stable at any stiffness.
    void Spring(const Row& row, float stretch, float stiffness, float damping);

    std::span<const Row> Rows() const { return {rows.data(), count}; }

private:
    float Coupling(const Row& a, const Row& b) const;
    Row Independent(Row row) const;

    std::array<Row, 9> rows;
    size_t count = 0, locks = 0;
};

}
