/*
 * Remembers the last object the blade touched and bonds the next one to it. Grab and release
 * switch the sweep on and off, and the owner calls Step each fixed step after Attach.
 */
#include "prototype/bonding/SaberSweep.h"

#include "core/audio/FmodAudio.h"
#include "engine/render/Renderer.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline prototype {

void SaberSweep::Attach(Component& tool, Ref<Renderer> bladeRenderer) {
    blade = bladeRenderer;
    bondingLoop = FmodAudio::CreateEvent(FmodEvents::Plants_Bonder_ActiveLoop, tool, {}, tool.GetTransform());
    const Ref<KVRInteractableItem> item = tool.GetComponent<KVRInteractableItem>();
    item->OnBeginInteraction.Subscribe(&tool, [this, &tool] { Begin(tool); });
    item->OnEndInteraction.Subscribe(&tool, [this] { End(); });
    if (blade)
        blade->SetEnabled(false);
}

void SaberSweep::Begin(const Component& tool) {
    currentlyUsing = true;
    bondingLoop.Start();
    FmodAudio::PlayOneShot(FmodEvents::Plants_Bonder_Use, tool.GetTransform().Position());
    if (blade)
        blade->SetEnabled(true);
}

void SaberSweep::End() {
    currentlyUsing = false;
    bondingLoop.Stop();
    if (blade)
        blade->SetEnabled(false);
}

bool SaberSweep::Step(BonderProng& saber, const Transform& centerOfNet, Ref<GameObject> bondPrefab) {
    // Runs before the held check, so the memory also fades while the tool is put down.
    if (firstBondingObject &&
        Distance(firstBondingObject->GetTransform().Position(), centerOfNet.Position()) > ForgetDistance)
        firstBondingObject = nullptr;
    if (!currentlyUsing)
        return false;
    // Excluding the remembered object keeps a blade still inside it from picking it again.
    const Ref<GameObject> touched = saber.FirstInteractable(firstBondingObject);
    if (!touched)
        return false;
    // The memory moves on even if the bond is refused. Touching A, B, then C tries A with B, then
    // B with C; A alone makes no bond.
    const Ref<GameObject> previous = std::exchange(firstBondingObject, touched);
    return previous && Bonder::BondAndCombineRigidBodies(*previous, *touched, bondPrefab);
}

}
