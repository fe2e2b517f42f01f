/*
 * Turns a joint's locks, motors and springs into rows for the solver. Along and About clear a new
 * row of the locks stored so far, so it should be stored before another lock is added.
 */
#include "engine/physics/simulation/JointRows.h"

namespace vessen::inline engine::simulation {
namespace {

constexpr float Recovery = 0.8f;  ///< the share of a lock's error that one step undoes
/// 1/kg: a row that yields less than this is along something frozen.
constexpr float Immovable = 1e-6f;

}

// How much an impulse of 1 along b changes the speed along a. Of a row with itself, it is the
// inverse of the mass felt along it.
float JointRows::Coupling(const Row& a, const Row& b) const {
    return Dot(a.Linear, (Own.InverseMass + Connected.InverseMass) * b.Linear) +
           Dot(a.OwnAngular, Own.InverseInertia * b.OwnAngular) +
           Dot(a.ConnectedAngular, Connected.InverseInertia * b.ConnectedAngular);
}

JointRows::Row JointRows::Independent(Row row) const {
    for (const Row& lock : Rows().first(locks)) {
        // The divisor can't be near zero, since Drive turns such rows away. The removed part
        // returns as Given: a share of 0.5 in a lock that wants 0.2 m/s gives 0.1.
        const float share = Coupling(row, lock) / Coupling(lock, lock);
        row.Linear -= lock.Linear * share;
        row.OwnAngular -= lock.OwnAngular * share;
        row.ConnectedAngular -= lock.ConnectedAngular * share;
        row.Given += lock.Wanted * share;
    }
    return row;
}

JointRows::Row JointRows::Along(const Vector3& direction, const Vector3& ownPoint,
                                const Vector3& connectedPoint) const {
    return Independent(
        {direction, Cross(ownPoint - Own.Center(), direction), -Cross(connectedPoint - Connected.Center(), direction)});
}

JointRows::Row JointRows::About(const Vector3& axis) const {
    return Independent({{}, axis, -axis});
}

float JointRows::Speed(const Row& row) const {
    return row.Given + Dot(row.Linear, Own.Velocity - Connected.Velocity) + Dot(row.OwnAngular, Own.Spin) +
           Dot(row.ConnectedAngular, Connected.Spin);
}

void JointRows::Lock(Row row, float error) {
    // An error of 0.01 m in a step of 0.02 s asks for -0.4 m/s.
    Drive(row, -error * Recovery / Seconds, -Infinity, Infinity);
    locks = count;
}

void JointRows::Drive(Row row, float speed, float leastImpulse, float mostImpulse) {
    if (Coupling(row, row) < Immovable)
        return;
    row.Wanted = speed - row.Given;
    row.LeastImpulse = leastImpulse;
    row.MostImpulse = mostImpulse;
    rows.at(count++) = row;
}

void JointRows::Spring(const Row& row, float stretch, float stiffness, float damping) {
    // Solves for the impulse with the stretch and speed at the step's end, which keeps stiff
    // springs from overshooting.
    const float resistance = (stiffness * Seconds + damping) * Seconds;
    const float impulse =
        -(stiffness * stretch * Seconds + resistance * Speed(row)) / (1.0f + resistance * Coupling(row, row));
    // Equal limits fix the impulse, so the wanted speed of 0 has no say.
    Drive(row, 0.0f, impulse, impulse);
}

}
