/*
 * Holds an object's place in the hierarchy and works out its world pose from local position,
 * rotation and scale. Setters change only the local values, and world setters first convert into
 * the parent's space. A change raises the local version and marks the cached world pose stale down
 * the tree; Recompute fills the cache again. Reparenting goes through Detach and Attach, which
 * keep three things in step: the parent pointer, the sibling list and the scene of the whole
 * subtree.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace vessen::inline engine {
namespace {

/// A scale of zero flattens an axis for good; going back, that axis reads zero.
Vector3 Unscaled(const Vector3& v, const Vector3& scale) {
    const auto divide = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

// Throws before the caller assigns, so a refused value leaves the transform as it was.
const Vector3& Finite(const Vector3& v, const Transform& transform) {
    if (!IsFinite(v))
        throw Error("[{}] cannot take the value {}.", transform.ToString(), v);
    return v;
}

}

VESSEN_REGISTER(Transform);

void Transform::Describe(TypeInfo<Transform>& type) {
    type.Field("LocalPosition", &Transform::localPosition)
        .Field("LocalRotation", &Transform::localRotation)
        .Field("LocalScale", &Transform::localScale);
}

// Fields written through Describe go round the setters, so the rotation is brought to unit length
// and the cache marked stale here.
void Transform::OnFieldsChanged() {
    localRotation = Normalized(localRotation);
    Moved();
}

void Transform::SetLocalPosition(const Vector3& position) {
    // An unchanged value leaves the version and the cached poses below alone.
    if (position == localPosition)
        return;
    localPosition = Finite(position, *this);
    Moved();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // One check covers all four components: a NaN or infinity in any of them makes the product
    // non-finite, even when the other factor is zero.
    Finite(Vector3(rotation.x, rotation.y, rotation.z) * rotation.w, *this);
    // Normalising what is already of unit length would only disturb its last bits.
    const Quaternion unit = std::abs(Dot(rotation, rotation) - 1.0f) < 1e-6f ? rotation : Normalized(rotation);
    if (unit == localRotation)
        return;
    localRotation = unit;
    Moved();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale == localScale)
        return;
    localScale = Finite(scale, *this);
    Moved();
}

void Transform::SetLocalPose(const Vector3& position, const Quaternion& rotation) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
}

// Walks up the parents, with axes holding this transform's axes as seen in the space of the
// ancestor at hand. An uneven scale is weighted by the squared parts of each axis. Under a parent
// scaled (2, 1, 1), a child of scale 1 turned 90 degrees about z reads (1, 2, 1).
Vector3 Transform::LossyScale() const {
    Vector3 scale = localScale;
    glm::mat3 axes = glm::mat3_cast(localRotation);
    for (const Transform* above = parent; above; above = above->parent) {
        const Vector3& outer = above->localScale;
        // A uniform scale is taken as it is, so that a rigid hierarchy's scale does not flicker as it turns.
        if (outer.x == outer.y && outer.y == outer.z)
            scale *= outer.x;
        else
            scale *=
                Vector3(Dot(axes[0] * axes[0], outer), Dot(axes[1] * axes[1], outer), Dot(axes[2] * axes[2], outer));
        // Turns the axes into the next ancestor's space; above the topmost there is none.
        if (above->parent)
            axes = glm::mat3_cast(above->localRotation) * axes;
    }
    return scale;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // For a unit quaternion the conjugate is the inverse, so this takes the parent's turn out.
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPose(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    SetRotation(LookRotation(point - Position(), up));
}

// The offset from the point is turned and added back. Half a turn about y around (1, 0, 0) takes
// (3, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    SetPose(point + turn * (Position() - point), turn * Rotation());
}

// Undoes each level from the root down: position, then rotation, then scale. With position (10, 0,
// 0) and scale 2, the point (14, 0, 0) becomes (2, 0, 0). Going level by level avoids inverting a
// matrix, which a zero scale would make impossible.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Vector3 inParent = parent ? parent->InverseTransformPoint(point) : point;
    return Unscaled(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

// A vector has no place, so positions are left out.
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const Vector3 inParent = parent ? parent->InverseTransformVector(vector) : vector;
    return Unscaled(glm::conjugate(localRotation) * inParent, localScale);
}

const Transform::WorldPose& Transform::Recompute() const {
    const Matrix4 local = ComposeMatrix(localPosition, localRotation, localScale);
    world.matrix = parent ? parent->LocalToWorld() * local : local;
    world.rotation = parent ? parent->Rotation() * localRotation : localRotation;
    // Until this is cleared, MarkStale stops here and does not reach the children.
    world.stale = false;
    ++world.version;
    return world;
}

// The local version rises only for the transform that was changed; those below it are just marked
// stale.
void Transform::Moved() {
    ++localVersion;
    MarkStale();
}

void Transform::MarkStale() {
    // Below a stale transform everything is stale already.
    if (!std::exchange(world.stale, true))
        for (const Ref<Transform>& child : children)
            child->MarkStale();
}

Transform& Transform::Root() {
    return parent ? parent->Root() : *this;
}

void Transform::SetParent(Ref<Transform> newParent, Keep keep) {
    Transform* const from = parent;
    Transform* const to = newParent.Get();
    if (to == from)
        return;
    // IsChildOf counts a transform as its own child, so this refuses itself as well as its
    // descendants, and the tree stays free of loops.
    if (to && to->IsChildOf(*this))
        throw Error("[{}] cannot become a child of itself or of its own child.", ToString());
    // What is being destroyed neither escapes nor takes a newcomer with it.
    if (GetGameObject().dying || (to && to->GetGameObject().dying))
        return;

    // Read before Detach, which clears the parent that these values depend on.
    const Vector3 position = Position(), scale = LossyScale();
    const Quaternion rotation = Rotation();
    Detach();
    // Without a new parent it becomes a root of the scene it is already in; Detach leaves that
    // scene set.
    Attach(to, (to ? to->GetGameObject() : GetGameObject()).scene);
    if (keep == Keep::WorldPose) {
        SetPose(position, rotation);
        // With its own scale at one, LossyScale gives just what the parents contribute. It also
        // depends on the rotation, so the pose is set first.
        const Vector3 ownScale = std::exchange(localScale, Vector3(1.0f));
        const Vector3 inherited = LossyScale();
        // A world scale of 6 under an inherited 2 gives 3. If any inherited axis is zero there is
        // nothing to divide by, and the old local scale stays.
        localScale = inherited.x * inherited.y * inherited.z == 0.0f ? ownScale : scale / inherited;
        Moved();
    }
    Service<World>().Reparented(GetGameObject(), from);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

// An empty path gives the transform itself. "../Door" goes up one level and then to the first
// child named "Door". A missing child, or ".." at a root, ends the walk with an empty result.
Ref<Transform> Transform::Find(std::string_view path) const {
    Ref<Transform> at = const_cast<Transform*>(this);
    while (at && !path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        path.remove_prefix(std::min(path.size(), name.size() + 1));
        if (name == "..") {
            at = at->parent;
        } else if (name != ".") {
            const auto child = std::ranges::find_if(at->children, [&](const auto& c) { return c->Name() == name; });
            at = child == at->children.end() ? nullptr : *child;
        }
    }
    return at;
}

int Transform::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (auto* siblings = Siblings()) {
        std::erase(*siblings, this);
        // Clamped after the erase, against the others only: among three siblings, index 9 becomes
        // 2, the last place.
        siblings->insert(siblings->begin() + Clamp(index, 0, static_cast<int>(siblings->size())), this);
        Service<World>().ChildrenChanged(parent);
    }
}

// Roots are siblings in their scene's list. Without a parent or a scene there is no list, and
// callers must expect null.
std::vector<Ref<Transform>>* Transform::Siblings() const {
    Scene* scene = GetGameObject().scene;
    return parent ? &parent->children : scene ? &scene->roots : nullptr;
}

// Parent and scene must be set before Siblings is asked, since it picks the list from them.
void Transform::Attach(Transform* newParent, Scene* scene) {
    parent = newParent;
    GetGameObject().ForEachInTree([scene](GameObject& object) { object.scene = scene; });
    if (auto* siblings = Siblings())
        siblings->push_back(this);
    // Marks it stale even if the new parent already is, which keeps the rule MarkStale relies on.
    Moved();
}

void Transform::Detach() {
    // Done while the parent is still set; afterwards Siblings would pick the scene's roots
    // instead.
    if (auto* siblings = Siblings())
        std::erase(*siblings, this);
    parent = nullptr;
}

}
