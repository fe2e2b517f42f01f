/*
 * Sells an object in two steps: the lever takes the price from the stockpile and starts a
 * timeline, and Dispense, registered by name in Describe, spawns the object. Dispense itself
 * checks no payment, so StartDispenseSequence is where the price is enforced.
 */
#include "prototype/production/Dispenser.h"

#include "core/serialization/CoreUtils.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/ui/TextBlock.h"
#include "game/economy/Stockpile.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(DispenserCabinet);

void DispenserCabinet::Describe(TypeInfo<DispenserCabinet>& type) {
    type.Field("Lever", &DispenserCabinet::Lever)
        .Field("CostDisplay", &DispenserCabinet::CostDisplay)
        .Field("DispensePrefab", &DispenserCabinet::DispensePrefab)
        .Field("DispenseTransform", &DispenserCabinet::DispenseTransform)
        .Field("DispenseCost", &DispenserCabinet::DispenseCost)
        .Method("Dispense", &DispenserCabinet::Dispense);
}

void DispenserCabinet::Awake() {
    director = GetComponent<PlayableDirector>();
    Lever->OnEngage.Subscribe(this, [this] { StartDispenseSequence(); });
    // Written once, so a later change to DispenseCost would not show here.
    CostDisplay->SetText(DispenseCost.ToRichTextString(false));
}

void DispenserCabinet::StartDispenseSequence() {
    // Checked before the payment, so pulling the lever during a delivery costs nothing.
    if (director->IsPlaying())
        return;
    if (Stockpile::Instance().TryDeductResources(DispenseCost))
        director->Play();
}

void DispenserCabinet::Dispense() {
    CoreUtils::SpawnPrefab(DispensePrefab, DispenseTransform->Position(), DispenseTransform->Rotation());
}

}
