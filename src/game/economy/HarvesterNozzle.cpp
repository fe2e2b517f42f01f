/*
 * Runs the nozzle's cycle. When the nose meets a port, Dock takes the item from the hands and
 * glides it into place, and the handle unlocks on arrival. FixedUpdate passes the docked collector
 * to Pump until a grab or a departing lift undocks it. dockedCollector tells whether it is
 * connected now, while dockedPort only holds off another dock until the nose is clear of the port.
 */
#include "game/economy/HarvesterNozzle.h"

#include "core/audio/FmodAudio.h"
#include "engine/scene/Scene.h"
#include "game/economy/AnimatedRetractor.h"
#include "game/economy/FruitCollector.h"
#include "game/platforms/PlatformTransition.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

VESSEN_REGISTER(HarvesterNozzle);

void HarvesterNozzle::Describe(TypeInfo<HarvesterNozzle>& type) {
    type.Extends<PumpNozzle>()
        .Field("NoseTrigger", &HarvesterNozzle::NoseTrigger)
        .Field("DockingTimeSeconds", &HarvesterNozzle::DockingTimeSeconds)
        .Field("DockingClearance", &HarvesterNozzle::DockingClearance);
}

Ref<HarvesterNozzle> HarvesterNozzle::Instance() {
    return FindCached<HarvesterNozzle>();
}

void HarvesterNozzle::Awake() {
    PumpNozzle::Awake();
    item = GetComponent<KVRInteractableItem>();
    retractor = GetComponent<AnimatedRetractor>();
    retractSound = FmodAudio::CreateEvent(FmodEvents::Tools_Harvester_Retract, this, {}, GetTransform());
    SetHandleLocked(true);

    item->OnBeginInteraction.Subscribe(this, [this] { OnGrabbed(); });
    item->OnEndInteraction.Subscribe(this, [this] {
        if (!dockedCollector && IsActiveAndEnabled())
            Retract();
    });
    TriggerStreams::Of(*NoseTrigger).OnEnter.Subscribe(this, [this](Ref<Collider> other) {
        if (const auto port = other->GetComponent<HarvesterPort>(); port && !dockedPort && !dockedCollector)
            Dock(*port);
    });
}

void HarvesterNozzle::Start() {
    if (const Ref<PlatformTransition> lift = PlatformTransition::Instance())
        lift->PlatformStartedTransitionOut.Subscribe(this, [this] {
            Undock();
            Retract();
        });
}

void HarvesterNozzle::FixedUpdate() {
    const Transform& nose = NoseTrigger->GetTransform();
    // This runs while undocked too, with an empty collector.
    Pump(dockedCollector, nose);
    if (dockedPort && Distance(nose.Position(), dockedPort->Position()) > DockingClearance)
        dockedPort = nullptr;
}

void HarvesterNozzle::Dock(HarvesterPort& port) {
    dockedPort = port.GetTransform();
    // Set before the hands are detached below: the handler for the end of an interaction starts a
    // retraction whenever there is no collector.
    dockedCollector = port.Container;
    // It may have met the port on its way home.
    StopRetracting();
    HarvesterPort::TakeFromHands(*item);
    FmodAudio::PlayOneShot(FmodEvents::Tools_Harvester_Attach, GetTransform().Position());
    StartCoroutine(GlideOnto(port.NozzlePose));
    OnDock.Emit(port);
}

Routine HarvesterNozzle::GlideOnto(Ref<Transform> pose) {
    co_await HarvesterPort::Glide(item, pose, DockingTimeSeconds);
    // The lift may have undocked it during the glide, in which case the handle has to stay locked.
    SetHandleLocked(!dockedCollector);
}

// dockedPort is left for FixedUpdate to clear, so that a nozzle being pulled off is not caught by
// the same port at once.
void HarvesterNozzle::Undock() {
    dockedCollector = nullptr;
    SetHandleLocked(true);
}

void HarvesterNozzle::OnGrabbed() {
    // Asked before Undock clears it, so a grab on the way home makes no detach sound.
    if (dockedCollector)
        FmodAudio::PlayOneShot(FmodEvents::Tools_Harvester_Detach, GetTransform().Position());
    Undock();
    StopRetracting();
}

void HarvesterNozzle::Retract() const {
    retractor->StartRetract();
    retractSound.Start();
}

void HarvesterNozzle::StopRetracting() const {
    retractor->CancelRetract();
    retractSound.Stop();
}

}
