#pragma once

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/simulation/Solid.h"

namespace vessen::inline engine::simulation {

/// m: solids nearer than this get contacts, so that what rests is held before it sinks.
inline constexpr float ContactMargin = 0.005f;

/// A place where two solids touch, or may during the step.
struct Contact {
    Vector3 OnFirst, OnSecond;
    Vector3 Normal;        ///< from the second towards the first
    float Width = 0.0f;    ///< m; negative where they overlap
    float Impulse = 0.0f;  ///< N s, in the last solve
};

/// The contacts of two colliders, and what came of them.
struct Manifold {
    std::array<Contact, 4> Points;
    size_t Count = 0;
    PhysicsSurface Surface;
    /// Where the first solid was: contacts are matched from step to step as seen from there.
    Vector3 Origin;
    /// m/s: the first's less the second's, before the solve.
    Vector3 Approach;
    /// N s, on the first.
    Vector3 Impulse;

    std::span<Contact> Contacts() { return {Points.data(), Count}; }
    std::span<const Contact> Contacts() const { return {Points.data(), Count}; }
    /// Takes the four that best hold the two apart, the deepest first, and gives them the impulses of those they
    /// follow.
    void Replace(std::span<const Contact> found, const Vector3& origin);
};

/// Finds contacts, and keeps the lists that it needs for that.
class ContactFinder {
public:
    /// `motion` is the first's during the step, seen from the second; `swing` how far turning may move their rims.
    /// The answer holds until the next call.
    std::span<const Contact> Find(const Solid& first, const Solid& second, const Vector3& motion, float swing);

private:
    void AddContacts(Solid first, const Solid& second, const Vector3& motion, float swing);
    void AddFacetContacts(const Solid& first, const Solid& second, const Vector3& normal);
    void DropSeams();

    std::vector<Contact> found;
    std::vector<Solid> pieces;
    Facet firstFacet, secondFacet, clipped;
};

}
