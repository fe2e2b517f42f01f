/*
 * Fires a thick ray that joins two loose resources at a distance. The grab events run the loop and
 * the laser, while the use button calls Fire, which asks PickResources for a pair and passes it to
 * Bonder. Sound and self-destruction follow just when that bond succeeds.
 */
#include "prototype/bonding/GunBonder.h"

#include "core/audio/FmodAudio.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/bonding/CombinedObject.h"
#include "game/economy/Resource.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(GunBonder);

void GunBonder::Describe(TypeInfo<GunBonder>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("BondPrefab", &GunBonder::BondPrefab)
        .Field("DestroyOnFire", &GunBonder::DestroyOnFire)
        .Field("Loc_StartRaycast", &GunBonder::Loc_StartRaycast)
        .Field("Laser", &GunBonder::Laser)
        .Field("Animator", &GunBonder::Animator)
        .Field("ExplodePrefab", &GunBonder::ExplodePrefab);
}

void GunBonder::Awake() {
    CoroutineBehaviour::Awake();
    bondingLoop = FmodAudio::CreateEvent(FmodEvents::Plants_Bonder_ActiveLoop, this, {}, GetTransform());
    const Ref<KVRInteractableItem> item = GetComponent<KVRInteractableItem>();
    item->OnBeginInteraction.Subscribe(this, [this] {
        bondingLoop.Start();
        FmodAudio::PlayOneShot(FmodEvents::Plants_Bonder_Use, GetTransform().Position());
        ShowLaser(true);
    });
    item->OnEndInteraction.Subscribe(this, [this] {
        bondingLoop.Stop();
        ShowLaser(false);
    });
    item->OnUseButtonDown.Subscribe(this, [this] { Fire(); });
    // Hidden until the first grab.
    ShowLaser(false);
}

void GunBonder::ShowLaser(bool shown) {
    if (Laser)
        if (const Ref<Renderer> renderer = Laser->GetComponent<Renderer>())
            renderer->SetEnabled(shown);
}

std::pair<Ref<Resource>, Ref<Resource>> GunBonder::PickResources() const {
    std::vector<RaycastHit> hits;
    Physics::SphereCastAll(Loc_StartRaycast->Position(), ShotRadius, Loc_StartRaycast->Forward(), ShotLength, hits);
    Ref<Resource> first;
    Ref<CombinedObject> firstCompound;
    float firstDistance = 0.0f;
    // The walk counts on hits coming nearest first: the first match fixes the reference distance,
    // and one hit too far ends the search.
    for (const RaycastHit& hit : hits) {
        const Ref<Rigidbody> body = hit.HitCollider->AttachedRigidbody();
        // Skips static scenery, held-still bodies and the gun's own colliders, so none of them can
        // be taken as an end of the bond.
        if (!body || body->IsKinematic() || hit.HitCollider->GetTransform().IsChildOf(GetTransform()))
            continue;
        const Ref<Resource> resource = body->GetComponentInChildren<Resource>();
        if (!resource)
            continue;
        const Ref<CombinedObject> compound = hit.HitCollider->GetComponentInParent<CombinedObject>();
        if (!first) {
            first = resource;
            firstCompound = compound;
            firstDistance = hit.Distance;
            continue;
        }
        // The gap is measured along the shot. With the first resource at 2.0 m, a hit at 2.7 m may
        // still pair with it, but one at 2.8 m is 0.8 m behind and stops the loop.
        if (hit.Distance - firstDistance > MaxDistanceBetweenBonds) {
            Log::Info("Distance too great to bond.");
            break;
        }
        // Another of the first one's colliders, or a piece it is bonded to already.
        if (resource == first || (compound && compound == firstCompound))
            continue;
        return {first, resource};
    }
    return {};
}

void GunBonder::Fire() {
    if (Animator)
        Animator->SetTrigger("fire");
    FmodAudio::PlayOneShot(FmodEvents::Tools_Knife_BladeMaterial, GetTransform().Position());
    const auto [first, second] = PickResources();
    // PickResources gives both or neither, and the empty case must leave before the references are
    // followed. The trigger and the shot's sound have already played by then, so a miss still
    // looks and sounds like a shot.
    if (!first || !second ||
        !Bonder::BondAndCombineRigidBodies(first->GetGameObject(), second->GetGameObject(), BondPrefab))
        return;
    Bonder::PlayBondSound(*this);
    if (DestroyOnFire)
        RunCoroutine(Bonder::TimedDestroy(this, ExplodePrefab));
}

void GunBonder::HitFloor(FloorCollisionCallbacks&) {
    Destroy(GetGameObject());
}

}
