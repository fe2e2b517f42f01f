/*
 * Connects colliders to the simulation and turns their settings into solids. A collider owns one
 * Shape, which Reattach hangs on the nearest usable body above or, failing that, on the shape's
 * own Scenery body. Enabling, disabling and reparenting all go through Reattach, while changed
 * settings go through OnFieldsChanged, which marks the carrying body as outdated. Each concrete
 * class supplies BuildSolid, which applies the scale; position and rotation are added afterwards.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/simulation/CookedMesh.h"
#include "engine/physics/simulation/Distance.h"
#include "engine/physics/simulation/Spaces.h"
#include "engine/render/Mesh.h"

namespace vessen::inline engine {

using simulation::Largest;
using simulation::Solid;

namespace {

/// A body that was given to Destroy by itself takes no colliders any more, so a piece can join another body at once.
template <class F>
Rigidbody* FindBodyAbove(const Collider& collider, const F& isUsable) {
    // The search starts at the collider's own object and climbs, so the nearest body wins.
    for (Ref<Transform> at = collider.GetTransform(); at; at = at->Parent())
        for (const Ref<Component>& component : at->GetGameObject().Components())
            if (Rigidbody* body = component->As<Rigidbody>(); body && isUsable(*body))
                if (!body->IsMarkedForDestruction() || at->IsMarkedForDestruction())
                    return body;
    return nullptr;
}

Solid AsItLies(const Collider& collider) {
    const Transform& node = collider.GetTransform();
    // Built from the transform on each call, so queries do not wait for the simulation to catch
    // up.
    return collider.BuildSolid(node.LossyScale()).Placed({node.Position(), node.Rotation()});
}

}

VESSEN_REGISTER(BoxCollider);
VESSEN_REGISTER(SphereCollider);
VESSEN_REGISTER(CapsuleCollider);
VESSEN_REGISTER(MeshCollider);

void Collider::Describe(TypeInfo<Collider>& type) {
    // Reattach accepts only bodies that already have a Home, so bodies have to go first.
    type.ExecuteAfter<Rigidbody>()
        .Field("IsTrigger", &Collider::isTrigger)
        .Field("Center", &Collider::center)
        .Field("Material", &Collider::material)
        .Method("SetTrigger", &Collider::SetTrigger);
}

Collider::Collider() : shape(std::make_unique<simulation::Shape>()) {
    shape->Owner = this;
    shape->Serial = Serial();
}

Collider::~Collider() = default;

void Collider::OnEnable() {
    Reattach();
}

void Collider::OnDisable() {
    Reattach();
}

void Collider::OnParentChanged() {
    // Reattach returns early when the body stays the same, yet the new parent may still have
    // changed the shape's place or scale; the calls after it cover that.
    Reattach();
    if (shape->Scenery.Home)
        shape->Scenery.Home->Reparented(shape->Scenery);
    OnFieldsChanged();
}

// Works out where the shape belongs, takes it from its former body if that differs, then adds it
// to the new one. An inactive collider wants no body and is only removed.
void Collider::Reattach() {
    simulation::Body* wanted = nullptr;
    simulation::Space* space = nullptr;
    if (IsActiveAndEnabled() && GetGameObject().IsActiveInHierarchy()) {
        Rigidbody* body = FindBodyAbove(*this, [](const Rigidbody& each) { return each.Simulated().Home != nullptr; });
        wanted = body ? &body->Simulated() : &shape->Scenery;
        space = body ? wanted->Home : &Service<simulation::Spaces>().Of(GetGameObject().GetScene());
    }
    if (simulation::Body* former = shape->Carrier) {
        // The space is compared as well, since the same body may have moved to another one.
        if (former == wanted && former->Home == space)
            return;
        former->Home->Remove(*shape);
        // A body without an Owner is scenery, which exists for this one shape and leaves with it.
        if (!former->Owner)
            former->Home->Remove(*former);
    }
    if (!wanted)
        return;
    // Scenery has to enter the space before its shape can; a Rigidbody is there already.
    if (!wanted->Owner)
        space->Add(*wanted, GetTransform());
    shape->IsTrigger = isTrigger;
    space->Add(*shape, *wanted);
}

void Collider::OnFieldsChanged() {
    // Without a carrier there is nothing to update: Reattach copies the trigger flag, and solids
    // are built from the current fields.
    if (simulation::Body* body = shape->Carrier) {
        // Wakes the body only on a switch between solid and trigger.
        if (std::exchange(shape->IsTrigger, isTrigger) != isTrigger)
            body->Wake();
        body->Home->Outdate(*body);
    }
}

void Collider::SetTrigger(bool value) {
    Change(isTrigger, value);
}

void Collider::SetCenter(const Vector3& value) {
    Change(center, value);
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    // Empty for scenery, whose Owner is null. A collider not yet in the simulation searches for an
    // enabled body instead.
    if (shape->Carrier)
        return shape->Carrier->Owner;
    return FindBodyAbove(*this, [](const Rigidbody& each) { return each.IsEnabled(); });
}

Bounds Collider::WorldBounds() const {
    return AsItLies(*this).Box();
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    // The point is treated as a sphere of no radius; without a positive gap it lies inside and is
    // returned as it is.
    const simulation::Gap gap = GapBetween(Solid::Sphere(point, 0.0f), AsItLies(*this));
    return gap.Width > 0.0f ? gap.Point : point;
}

void BoxCollider::Describe(TypeInfo<BoxCollider>& type) {
    type.Extends<Collider>().Field("Size", &BoxCollider::size);
}

void BoxCollider::SetSize(const Vector3& value) {
    Change(size, value);
}

Solid BoxCollider::BuildSolid(const Vector3& scale) const {
    // Solid::Box takes half extents: size 1 at scale 2 gives 1.
    return Solid::Box(Center() * scale, size * scale * 0.5f);
}

void SphereCollider::Describe(TypeInfo<SphereCollider>& type) {
    type.Extends<Collider>().Field("Radius", &SphereCollider::radius);
}

void SphereCollider::SetRadius(float value) {
    Change(radius, value);
}

Solid SphereCollider::BuildSolid(const Vector3& scale) const {
    return Solid::Sphere(Center() * scale, radius * Largest(Abs(scale)));
}

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& type) {
    type.Extends<Collider>()
        .Field("Radius", &CapsuleCollider::radius)
        .Field("Height", &CapsuleCollider::height)
        .Field("Direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetRadius(float value) {
    Change(radius, value);
}

void CapsuleCollider::SetHeight(float value) {
    Change(height, value);
}

void CapsuleCollider::SetDirection(CapsuleDirection value) {
    Change(direction, value);
}

Solid CapsuleCollider::BuildSolid(const Vector3& scale) const {
    const Vector3 along = direction == CapsuleDirection::X   ? Axis::Right
                          : direction == CapsuleDirection::Y ? Axis::Up
                                                             : Axis::Forward;
    // The girth follows the larger scale across the capsule, the length the scale along it. With
    // the default sizes along Y and scale (1, 2, 3), girth is 1.5 and reach 2 - 1.5 = 0.5. Where
    // the girth exceeds half the length, reach is 0 and a ball remains.
    const float girth = radius * Largest(Abs(scale) * (1.0f - along));
    const Vector3 reach = along * std::max(height * 0.5f * Dot(Abs(scale), along) - girth, 0.0f);
    return Solid::Capsule(Center() * scale - reach, Center() * scale + reach, girth);
}

void MeshCollider::Describe(TypeInfo<MeshCollider>& type) {
    type.Extends<Collider>().Field("Mesh", &MeshCollider::mesh).Field("Convex", &MeshCollider::convex);
}

void MeshCollider::SetSharedMesh(Ref<Mesh> value) {
    // Reports a change even if the same mesh is set again, unlike the setters that use Change.
    mesh = value;
    OnFieldsChanged();
}

void MeshCollider::SetConvex(bool value) {
    Change(convex, value);
}

Solid MeshCollider::BuildSolid(const Vector3& scale) const {
    // With no mesh it shrinks to a single point at its center.
    if (!mesh)
        return Solid::Sphere(Center() * scale, 0.0f);
    // Triggers use the hull even when Convex is off.
    return Solid::OfMesh(simulation::CookedMesh::Of(*mesh), Center() * scale, scale, convex || IsTrigger());
}

}
