/*
 * Breaks a bond and sorts what it held into new compounds and free pieces. A blade's hit comes in
 * through CollideStart, which adds the signal and the sound, while BreakBond also works alone.
 * Regrouping happens at once and works from the old compound's graph, but the spent objects go
 * only in the PostGameplay slot.
 */
#include "game/bonding/Bond.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/VessenSystemScheduler.h"
#include "engine/physics/Collision.h"
#include "game/bonding/CombinedObject.h"
#include "game/bonding/SavedRigidbodySettings.h"
#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline game {

namespace {

void FormCompound(const BondedObjectGraph& group, const CombinedObject& old) {
    CombinedObject& compound = *CombinedObject::Create();
    compound.Graph = group;
    for (const Ref<GameObject>& piece : group.Nodes)
        if (piece)
            piece->GetTransform().SetParent(compound.GetTransform());
    for (const Ref<Bond>& bond : old.GetComponentsInChildren<Bond>())
        if (std::ranges::count(group.Edges, bond->Edge) > 0)
            bond->GetTransform().SetParent(compound.GetTransform());
    // Comes last, since mass and handles are gathered from the children just moved in.
    compound.UpdateFromChildren();
}

void SetFree(GameObject& piece, const CombinedObject& old) {
    piece.GetTransform().SetParent(old.GetTransform().Parent());
    const Ref<SavedRigidbodySettings> saved = piece.GetComponent<SavedRigidbodySettings>();
    if (!saved)
        return;
    // Joining a compound destroyed the piece's own body, so one is rebuilt from the saved settings
    // and every handle is turned to it.
    const Ref<Rigidbody> body = saved->RecreateRigidbody();
    for (const Ref<KVRInteractable>& handle : piece.GetComponentsInChildren<KVRInteractable>()) {
        handle->Body = body;
        handle->GrabGroup = nullptr;
    }
}

}

VESSEN_REGISTER(Bond);

void Bond::Describe(TypeInfo<Bond>& type) {
    type.Field("Collider", &Bond::Collider);
}

void Bond::Awake() {
    if (!Collider->IsEnabled())
        VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::BeforeFixedUpdate,
                                              [this] { Collider->SetEnabled(true); }, {.RunOnce = true});
}

void Bond::CollideStart(const Collision& collision) {
    if (broken)
        return;
    OnBreak.Emit();
    FmodAudio::PlayOneShot(FmodEvents::Plants_Bonder_BreakBond, collision.FirstContact().Point);
    BreakBond();
}

void Bond::BreakBond() {
    if (std::exchange(broken, true))
        return;
    if (const Ref<CombinedObject> compound = GetComponentInParent<CombinedObject>()) {
        Regroup(*compound);
        // The broken bond is in no group and so stays behind; as the only child, it shows that the
        // old compound is empty.
        if (const auto& left = compound->GetTransform().Children(); left.size() == 1 && left.front() == &GetTransform())
            VessenSystemScheduler::ScheduleDestroy(compound, compound->GetGameObject(),
                                                   SystemExecutionTimeslot::PostGameplay);
    }
    VessenSystemScheduler::ScheduleDestroy(this, GetGameObject(), SystemExecutionTimeslot::PostGameplay);
}

void Bond::Regroup(CombinedObject& compound) {
    BondedObjectGraph& graph = compound.Graph;
    std::erase(graph.Edges, Edge);
    const bool joinedTwo = Edge->LeftObject && Edge->RightObject;
    // Cutting A-B in a chain A-B-C gives {A}, which is set free, and {B, C}, which gets a new
    // compound. With an end empty there is nothing to split.
    for (const BondedObjectGraph& group : joinedTwo ? graph.Split(Edge) : std::vector{graph}) {
        // One piece with another stick still in it has an edge, so it stays a compound.
        if (group.Nodes.size() > 1 || !group.Edges.empty())
            FormCompound(group, compound);
        else if (!group.Nodes.empty() && group.Nodes.front())
            SetFree(*group.Nodes.front(), compound);
    }
}

}
