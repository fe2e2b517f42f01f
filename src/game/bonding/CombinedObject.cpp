/*
 * Makes many pieces act as one body. Reparent moves pieces in and stores away their own bodies'
 * settings, and UpdateFromChildren then builds the shared body and grab group from those settings.
 * Collisions and triggers that reach the root are passed down to the bond that was struck or to
 * the pieces that listen.
 */
#include "game/bonding/CombinedObject.h"

#include "engine/physics/Collision.h"
#include "game/bonding/Bond.h"
#include "game/bonding/Knife.h"
#include "game/bonding/SavedRigidbodySettings.h"
#include "kappel/grabbables/KVRItemGrabGroup.h"
#include "utilities/numbers/AmbitMath.h"
#include "utilities/scene/GameQuery.h"

namespace vessen::inline game {

VESSEN_REGISTER(CombinedObject);
VESSEN_REGISTER_AS(CombinedObject::Params, "CombinedObjectParams");

void CombinedObject::Params::Describe(TypeInfo<Params>& type) {
    type.Field("BondingGrabPhysicsOverride", &Params::BondingGrabPhysicsOverride);
}

Ref<CombinedObject> CombinedObject::Create() {
    return GameObject::Create("CombinedObject")->AddComponent<CombinedObject>();
}

std::vector<Ref<GameObject>> CombinedObject::GetChildObjects() const {
    std::vector<Ref<GameObject>> objects;
    // Looks only at direct children, but searches below each for something to grab. A bond without
    // a handle is therefore left out, while a stick that has one counts as a piece.
    for (const Ref<Transform>& child : GetTransform().Children())
        if (child->GetComponentInChildren<KVRInteractableItem>())
            objects.push_back(child->GetGameObject());
    return objects;
}

void CombinedObject::Reparent(GameObject& toParent) {
    if (const Ref<CombinedObject> other = toParent.GetComponentInParent<CombinedObject>()) {
        // A piece that is already in this compound needs nothing.
        if (other != this)
            Absorb(*other);
        return;
    }
    const Ref<Rigidbody> ownBody = toParent.GetComponent<Rigidbody>();
    // The settings must be saved before the body goes: they later feed the compound's mass, and
    // the piece's new body if it is set free.
    SavedRigidbodySettings::SaveSettings(*ownBody);
    DestroyImmediate(ownBody);
    for (const Ref<KVRInteractableItem>& item : toParent.GetComponentsInChildren<KVRInteractableItem>())
        item->Body = GetComponent<Rigidbody>();
    toParent.GetTransform().SetParent(GetTransform());
}

void CombinedObject::Absorb(CombinedObject& other) {
    // GetChildObjects returns a list of its own, so the moves do not disturb the loop.
    for (const Ref<GameObject>& piece : other.GetChildObjects())
        piece->GetTransform().SetParent(GetTransform());
    // Picks up the bonds that cannot be grabbed and so were not among the pieces.
    for (const Ref<Bond>& bond : other.GetComponentsInChildren<Bond>())
        bond->GetTransform().SetParent(GetTransform());
    Destroy(other.GetGameObject());
}

void CombinedObject::UpdateFromChildren() {
    // The body has to exist before the next call, which uses it unchecked.
    const Ref<Rigidbody> body = GameQuery::GetOrAddComponent<Rigidbody>(*this);
    UpdatePhysicsFromChildren();
    const Ref<KVRItemGrabGroup> group = GameQuery::GetOrAddComponent<KVRItemGrabGroup>(*this);
    // Rebuilt from nothing, so that handles of pieces no longer here drop out.
    group->Items.Clear();
    for (const Ref<GameObject>& piece : GetChildObjects()) {
        for (const Ref<KVRInteractable>& handle : piece->GetComponentsInChildren<KVRInteractable>()) {
            handle->GrabGroup = group;
            handle->Body = body;
            group->Items.Add(handle);
        }
    }
}

void CombinedObject::UpdatePhysicsFromChildren() {
    constexpr float MaxAngularVelocity = 100.0f;  // rad/s
    float count = 0.0f, mass = 0.0f, drag = 0.0f, angularDrag = 0.0f;
    Vector3 moment;
    bool useGravity = false;
    for (const Ref<GameObject>& piece : GetChildObjects()) {
        const SavedRigidbodySettings& saved = *piece->GetComponent<SavedRigidbodySettings>();
        count += 1.0f;
        mass += saved.Mass;
        // Centers are weighted by mass: 1 kg at 0 m and 3 kg at 4 m give a moment of 12, and 12 /
        // 4 puts the common center at 3 m.
        moment += saved.Mass * AmbitMath::TransformPointUnscaled(piece->GetTransform(), saved.CenterOfMass);
        drag += saved.Drag;
        angularDrag += saved.AngularDrag;
        useGravity |= saved.UseGravity;
    }
    // Without pieces the body stays as it was, and nothing is divided by zero.
    if (count == 0.0f)
        return;
    Rigidbody& body = *GetComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetCenterOfMass(AmbitMath::InverseTransformPointUnscaled(GetTransform(), moment / mass));
    // Drag is a plain mean, whatever the pieces weigh: 0.1 and 0.3 give 0.2. Gravity, in contrast,
    // is on as soon as one piece uses it.
    body.SetDrag(drag / count);
    body.SetAngularDrag(angularDrag / count);
    body.SetUseGravity(useGravity);
    body.SetMaxAngularVelocity(MaxAngularVelocity);
}

void CombinedObject::OnCollisionEnter(const Collision& collision) {
    if (!collision.OtherCollider->GetComponent<KnifeBlade>())
        return;
    // The compound's own collider tells which part was struck. A fruit is not below a Bond, so a
    // blade on it cuts nothing.
    if (const Ref<Bond> bond = collision.ThisCollider->GetComponentInParent<Bond>())
        bond->CollideStart(collision);
}

void CombinedObject::OnTriggerEnter(Collider& other) {
    Forward(&CombinedObjectPhysicsCallbacks::OnCombinedTriggerEnter, other);
}

void CombinedObject::OnTriggerExit(Collider& other) {
    Forward(&CombinedObjectPhysicsCallbacks::OnCombinedTriggerExit, other);
}

void CombinedObject::Forward(void (CombinedObjectPhysicsCallbacks::*callback)(Collider&), Collider& other) {
    GetComponentsInChildren(listeners);
    for (const Ref<CombinedObjectPhysicsCallbacks>& listener : listeners)
        if (listener)
            (*listener.*callback)(other);
}

}
