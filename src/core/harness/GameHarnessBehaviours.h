#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Destroys a second harness before it can wake.
class GameHarnessActivator final : public Component {
public:
    static void Describe(TypeInfo<GameHarnessActivator>& type);

private:
    void Awake() override;
};

/// Runs the two input timeslots before gameplay steps. Only the input system steps earlier.
class GameHarnessGameplayStart final : public Component {
public:
    static void Describe(TypeInfo<GameHarnessGameplayStart>& type);

private:
    void FixedUpdate() override;
};

/// Steps last: the PostGameplay timeslot, then the duties that end a step.
class GameHarnessLateFixed final : public Component {
public:
    static void Describe(TypeInfo<GameHarnessLateFixed>& type);

private:
    void FixedUpdate() override;
    void MeasureRate();
    void WarnAboutCameras();
    static void EndFastForward();

    int lastFPSLogFrame = 0;
    double lastFPSLogTime = 0.0;  ///< real seconds
    bool warnedAboutTooManyCameras = false;
};

}
