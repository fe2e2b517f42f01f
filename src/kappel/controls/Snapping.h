#pragma once

#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline kappel {

class KVRAttachPointMapper;
class KVRSnapSpot;

/// The point of an item that a snap spot takes it by.
class KVRSnappable final : public Component {
public:
    /// The share of the way that is closed in one step.
    static constexpr float VelocityEaseFactor = 0.25f;

    Event<Ref<KVRSnapSpot>> OnAttach, OnDetach;
    Ref<KVRSnapSpot> AttachedTo;
    Ref<KVRInteractableItem> Item;

    static void Describe(TypeInfo<KVRSnappable>& type);

    /// For the spot to call.
    void PullTowards(const KVRSnapSpot& spot);
    void Attached(KVRSnapSpot& spot);
    void Detached(KVRSnapSpot& spot);

private:
    void Awake() override;
    void OnDestroy() override;

    Ref<KVRAttachPointMapper> mapper;
    std::vector<Ref<Collider>> registered;
};

/// A trigger volume that takes a snappable item out of the hand and holds it in place.
class KVRSnapSpot final : public Component {
public:
    float AttachRange = 0.01f;  ///< m
    float DropDistance = 0.1f;  ///< m
    bool MatchRotation = true;
    Event<Ref<KVRInteractableItem>> OnAttach, OnDetach;
    Ref<KVRInteractableItem> AttachedItem;
    Ref<KVRSnappable> AttachedSnappable;

    static void Describe(TypeInfo<KVRSnapSpot>& type);

    bool IsAttached() const { return static_cast<bool>(AttachedItem); }
    void Attach(KVRSnappable& snappable);
    void Detach();

private:
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    /// The collider's snappable, if both it and this spot are free.
    Ref<KVRSnappable> Candidate(const Collider& collider) const;
    float DistanceTo(const KVRSnappable& snappable) const;
};

/// Tells a snap spot which snappable a collider belongs to. The loaded scenes hold exactly one.
class KVRAttachPointMapper final : public Component {
public:
    static KVRAttachPointMapper& Instance();

    /// Throws for a collider that is registered already.
    void Register(const Collider& collider, KVRSnappable& snappable);
    void Deregister(Ref<Collider> collider);
    Ref<KVRSnappable> GetAttachPoint(const Collider& collider) const;

private:
    /// By object id.
    std::map<std::pair<uint32_t, uint32_t>, Ref<KVRSnappable>> colliders;
};

}
