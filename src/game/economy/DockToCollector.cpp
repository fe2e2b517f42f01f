/*
 * A port that enters DockingCollider starts a dock: the tool leaves the hands, is held kinematic
 * by an override layer, reaches the nozzle pose by a glide or a jump, becomes the port's child,
 * and OnDock is called. FixedUpdate undoes this in two independent parts: a grab ends the
 * parenthood and the layer, distance clears dockedPort.
 */
#include "game/economy/DockToCollector.h"

#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

VESSEN_REGISTER(DockToCollector);

void DockToCollector::Describe(TypeInfo<DockToCollector>& type) {
    type.Field("DockingCollider", &DockToCollector::DockingCollider)
        .Field("DockingTimeSeconds", &DockToCollector::DockingTimeSeconds)
        .Field("DockingClearance", &DockToCollector::DockingClearance);
}

void DockToCollector::Awake() {
    item = GetComponent<KVRInteractableItem>();
    TriggerStreams::Of(*DockingCollider).OnEnter.Subscribe(this, [this](Ref<Collider> other) {
        if (const Ref<HarvesterPort> port = other->GetComponent<HarvesterPort>(); port && !dockedPort)
            DockToPort(*port, true);
    });
}

void DockToCollector::DockToPort(HarvesterPort& port, bool animate) {
    dockedPort = port.GetTransform();
    HarvesterPort::TakeFromHands(*item);
    // One layer at most: overwriting the handle would leave the earlier layer with no way to
    // remove it.
    if (!dockedKinematic)
        dockedKinematic = item->KinematicState().AddOverrideLayer(true);
    if (animate)
        StartCoroutine(GlideOnto(port));
    else
        FinishDocking(port);
}

Routine DockToCollector::GlideOnto(Ref<HarvesterPort> port) {
    co_await HarvesterPort::Glide(item, port->NozzlePose, DockingTimeSeconds);
    FinishDocking(*port);
}

void DockToCollector::FinishDocking(HarvesterPort& port) {
    GetTransform().SetParent(port.GetTransform());
    GetTransform().SetPose(port.NozzlePose->Position(), port.NozzlePose->Rotation());
    if (OnDock)
        OnDock(port);
}

void DockToCollector::FixedUpdate() {
    // Distance clears this, not the grab, so that a tool just lifted off is not caught again by
    // the port it is leaving.
    if (dockedPort && Distance(DockingCollider->GetTransform().Position(), dockedPort->Position()) > DockingClearance)
        dockedPort = nullptr;
    if (dockedKinematic && item->IsGrabbed()) {
        GetTransform().SetParent(item->AttachedHand()->GetTransform().Root());
        item->KinematicState().RemoveOverrideLayer(std::exchange(dockedKinematic, {}));
    }
}

}
