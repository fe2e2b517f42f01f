#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/OutputTracker.h"

namespace vessen::inline game {

class FruitCollector;

/// What the two nozzles share: a handle that moves a collector's fruit to the stockpile on its way back to rest.
class PumpNozzle : public Component {
public:
    Ref<Rigidbody> HandlePhysics;
    float DegreesPerResourcePumped = 12.0f;
    /// Without one, the tracker above it, if any, which is then marked as pumped.
    Ref<OutputTracker> Output;
    Signal<ResourceAmount> OnPumped;

    static void Describe(TypeInfo<PumpNozzle>& type);

    /// Degrees from rest.
    float HandleAngle() const;
    /// Puts the handle back at rest. A locked one is gone from the world.
    void SetHandleLocked(bool locked) const;

protected:
    /// What becomes of travel too short for a unit when the handle moves away from rest.
    enum class ForwardStroke { KeepsTravel, LosesTravel };

    explicit PumpNozzle(ForwardStroke forwardStroke) : forwardStroke(forwardStroke) {}

    void Awake() override;
    /// One step's work on a collector, or on none. What it moves is shown above the spout.
    void Pump(Ref<FruitCollector> collector, const Transform& spout);

private:
    void Bank(const ResourceAmount& amount, const Transform& spout);

    const ForwardStroke forwardStroke;
    Vector3 handleRestPosition;
    Quaternion handleRestRotation;
    float travel = 0.0f, previousAngle = 0.0f;  ///< degrees
    EventInstance pumpSound;
};

}
