/*
 * Keeps one flag for each symbol; both activation methods go through Light, which paints, plays a
 * sound and then tries the reveal. The reveal needs both flags, in either order, and happens once.
 * The treasure stays locked from Awake until then.
 */
#include "prototype/setup/MapHub.h"

#include "core/audio/FmodAudio.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Renderer.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline prototype {

namespace {

constexpr float TurnSeconds = 6.0f, TurnDelaySeconds = 2.0f;

void Paint(const std::vector<Ref<Renderer>>& symbol, const Ref<Material>& material) {
    for (const Ref<Renderer>& renderer : symbol)
        if (renderer)
            renderer->SetSharedMaterial(material);
}

}

VESSEN_REGISTER(MapHub);

void MapHub::Describe(TypeInfo<MapHub>& type) {
    type.Field("LitUpSymbols", &MapHub::LitUpSymbols)
        .Field("DarkSymbols", &MapHub::DarkSymbols)
        .Field("Rotator", &MapHub::Rotator)
        .Field("LeftSymbol", &MapHub::LeftSymbol)
        .Field("RightSymbol", &MapHub::RightSymbol)
        .Field("Treasure", &MapHub::Treasure)
        .Method("ActivateLeftSymbol", &MapHub::ActivateLeftSymbol)
        .Method("ActivateRightSymbol", &MapHub::ActivateRightSymbol);
}

void MapHub::Awake() {
    Paint(LeftSymbol, DarkSymbols);
    Paint(RightSymbol, DarkSymbols);
    if (!Treasure)
        return;
    Treasure->SetCanBeGrabbed(false);
    // Held through a shared pointer so that the callback can reach the subscription that it
    // belongs to.
    const auto grabbed = std::make_shared<Subscription>();
    *grabbed = Treasure->OnBeginInteraction.Subscribe(this, [this, grabbed] {
        // Disposed on the first grab, so later grabs leave the kinematic state alone. Until then
        // the treasure keeps the state it was set up with.
        grabbed->Dispose();
        if (Treasure)
            Treasure->KinematicState().SetBaseValue(false);
    });
}

void MapHub::ActivateLeftSymbol() {
    // Set before Light, which ends in TryReveal and reads the flag there.
    leftActivated = true;
    Light(LeftSymbol, "event:/Demo/Hub/LightLeftSymbol");
}

void MapHub::ActivateRightSymbol() {
    rightActivated = true;
    Light(RightSymbol, "event:/Demo/Hub/LightRightSymbol");
}

void MapHub::Light(const std::vector<Ref<Renderer>>& symbol, std::string_view sound) {
    Paint(symbol, LitUpSymbols);
    FmodAudio::PlayOneShot(sound, GetTransform().Position());
    TryReveal();
}

void MapHub::TryReveal() {
    // Lighting a symbol again repaints it and repeats its sound, but stops here once the reveal
    // has run.
    if (activated || !leftActivated || !rightActivated)
        return;
    activated = true;
    // The turn starts after 2 s and ends after 2 + 6 = 8 s, while the treasure can be grabbed and
    // the sound plays at once.
    if (Rotator)
        Tweens::LocalRotate(Rotator, Euler(0.0f, 180.0f, 0.0f), TurnSeconds).SetDelay(TurnDelaySeconds);
    if (Treasure)
        Treasure->SetCanBeGrabbed(true);
    FmodAudio::PlayOneShot("event:/Demo/Hub/RevealTreasure", GetTransform().Position());
}

}
