/*
 * Turns the swing of a handle back towards rest into units moved from a collector to the
 * stockpile. Awake records the rest pose, from which HandleAngle measures. Pump, called once a
 * step, adds up the returning degrees in travel and hands whole units to Bank, which stores, shows
 * and announces them.
 */
#include "game/economy/PumpNozzle.h"

#include "core/audio/FmodAudio.h"
#include "core/hud/TextCard.h"
#include "game/economy/FruitCollector.h"
#include "game/economy/ResourceHelpers.h"
#include "game/economy/Stockpile.h"
#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline game {

void PumpNozzle::Describe(TypeInfo<PumpNozzle>& type) {
    type.Field("HandlePhysics", &PumpNozzle::HandlePhysics)
        .Field("DegreesPerResourcePumped", &PumpNozzle::DegreesPerResourcePumped)
        .Field("Output", &PumpNozzle::Output);
}

void PumpNozzle::Awake() {
    handleRestPosition = HandlePhysics->GetTransform().LocalPosition();
    handleRestRotation = HandlePhysics->GetTransform().LocalRotation();
    pumpSound = FmodAudio::CreateEvent(FmodEvents::Tools_Harvester_PumpSuccess, this, GetTransform().Position());
    if (!Output && (Output = GetComponentInParent<OutputTracker>()))
        Output->UsesPump = true;
}

float PumpNozzle::HandleAngle() const {
    // A handle that trembles on its stop is at rest.
    constexpr float AtRest = 0.999999f;
    const Quaternion& rotation = HandlePhysics->GetTransform().LocalRotation();
    // The dot product is the cosine of half the angle, so AtRest cuts off at about 0.16 degrees.
    return glm::dot(rotation, handleRestRotation) > AtRest ? 0.0f : Angle(rotation, handleRestRotation);
}

void PumpNozzle::SetHandleLocked(bool locked) const {
    // Hands let go before the handle is moved and switched off.
    if (const auto grip = HandlePhysics->GetComponent<KVRInteractable>(); grip && locked)
        grip->DetachAllHands();
    HandlePhysics->GetTransform().SetLocalPose(handleRestPosition, handleRestRotation);
    HandlePhysics->GetGameObject().SetActive(!locked);
    HandlePhysics->SetVelocity({});
    HandlePhysics->SetAngularVelocity({});
}

void PumpNozzle::Pump(Ref<FruitCollector> collector, const Transform& spout) {
    if (!collector) {
        travel = previousAngle = 0.0f;
        return;
    }
    // An empty collector leaves travel and previousAngle as they are, unlike a missing one.
    if (collector->Resources.IsEmpty())
        return;

    const float angle = HandleAngle();
    if (const float back = std::exchange(previousAngle, angle) - angle; back >= 0.0f)
        travel += back;
    else if (forwardStroke == ForwardStroke::LosesTravel)
        travel = 0.0f;

    // Swinging from 30 to 5 degrees adds 25; at 12 per unit that is 2 units, and 1 degree stays in
    // travel.
    const float units = std::floor(travel / DegreesPerResourcePumped);
    if (units < 1.0f)
        return;
    travel -= units * DegreesPerResourcePumped;
    // Only the first kind with a whole amount moves in one step, and no more than it holds. The
    // collection isn't empty here, so begin() has an amount to give.
    const ResourceAmount held = *collector->Resources.begin();
    const ResourceAmount moved(std::min(units, held.Number), held.Flavor);
    collector->Resources.Remove(moved);
    Bank(moved, spout);
}

void PumpNozzle::Bank(const ResourceAmount& amount, const Transform& spout) {
    constexpr float CardHeight = 0.25f, CardSeconds = 1.0f;
    Stockpile::Instance().AddResources(amount, true);
    TextCard::SpawnTemporary(ResourceHelpers::SpriteTag(amount.Flavor), spout.Position() + Axis::Up * CardHeight,
                             CardSeconds);
    pumpSound.SetPosition(GetTransform().Position());
    pumpSound.Start();
    OnPumped.Emit(amount);
    if (Output)
        Output->ResourceUsagePump.Emit(amount);
}

}
