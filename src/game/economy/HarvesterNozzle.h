#pragma once

#include "game/economy/HarvesterPort.h"
#include "game/economy/PumpNozzle.h"

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {

class AnimatedRetractor;

/// A pump on a hose. It docks on a port that its nose meets, and is reeled in when it is let go anywhere else.
/// It needs a kinematic body, so that it stays where it is put, and an AnimatedRetractor beside it.
class HarvesterNozzle final : public PumpNozzle {
public:
    Ref<Collider> NoseTrigger;
    float DockingTimeSeconds = 0.25f;
    float DockingClearance = 0.3f;  ///< m: how far from the port it must be taken before it docks again
    /// As the docking begins.
    Signal<Ref<HarvesterPort>> OnDock;

    HarvesterNozzle() : PumpNozzle(ForwardStroke::KeepsTravel) {}
    static void Describe(TypeInfo<HarvesterNozzle>& type);
    /// The first one loaded; empty when there is none.
    static Ref<HarvesterNozzle> Instance();

private:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void Dock(HarvesterPort& port);
    Routine GlideOnto(Ref<Transform> pose);
    void Undock();
    void OnGrabbed();
    void Retract() const;
    void StopRetracting() const;

    Ref<KVRInteractableItem> item;
    Ref<AnimatedRetractor> retractor;
    Ref<FruitCollector> dockedCollector;
    Ref<Transform> dockedPort;
    EventInstance retractSound;
};

}
