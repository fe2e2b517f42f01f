/*
 * Pumping lasts from the dock that the DockToCollector beside this reports until the next grab.
 * The collector kept in between is what tells the grab handler that there is something to switch
 * off.
 */
#include "game/economy/AutoHarvester.h"

#include "core/audio/FmodAudio.h"
#include "engine/animation/Animator.h"
#include "game/economy/DockToCollector.h"
#include "game/economy/FruitCollector.h"

namespace vessen::inline game {

VESSEN_REGISTER(AutoHarvester);

void AutoHarvester::Awake() {
    GetComponent<DockToCollector>()->OnDock = [self = Ref(this)](HarvesterPort& port) { self->OnDock(port); };
    GetComponent<KVRInteractableItem>()->OnBeginInteraction.Subscribe(this, [this] {
        if (collector)
            SetPumping(false);
        collector = nullptr;
    });
}

void AutoHarvester::OnDock(HarvesterPort& port) {
    collector = port.Container;
    SetPumping(true);
    // Auto harvest only reroutes later deposits, so what the bucket already holds has to be moved
    // here.
    collector->BankAll();
}

void AutoHarvester::SetPumping(bool pumping) const {
    FmodAudio::PlayOneShot(pumping ? FmodEvents::Tools_Harvester_Attach : FmodEvents::Tools_Harvester_Detach,
                           collector->GetTransform().Position());
    GetComponent<Animator>()->SetBool("PumpOn", pumping);
    collector->SetAutoHarvestEnabled(pumping);
}

}
