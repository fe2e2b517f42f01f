/*
 * Moves its object down under a constant acceleration, from FixedUpdate or from Update as Fixed
 * chooses, and graphs the time of each move and its step length. Nothing moves until Started is
 * set.
 */
#include "core/debug/SimpleGravity.h"

#include "core/debug/DebugGraph.h"

namespace vessen::inline core {

VESSEN_REGISTER(SimpleGravity);

void SimpleGravity::Describe(TypeInfo<SimpleGravity>& type) {
    type.Field("Started", &SimpleGravity::Started).Field("Fixed", &SimpleGravity::Fixed);
}

void SimpleGravity::Awake() {
    for (const char* series : {"FixedGravity", "UpdateGravity"})
        Service<DebugGraph>().Plot(series, 0.0, 0.0f, Color::Red);
}

void SimpleGravity::FixedUpdate() {
    if (!Started || !Fixed)
        return;
    Fall("FixedGravity", "FixedTimeGravity");
    Log::Info("Fixed: {}", Time::RealTime());
}

void SimpleGravity::Update() {
    if (!Started || Fixed)
        return;
    Fall("UpdateGravity", "UpdateDeltaGravity");
    Log::Info("Update");
}

void SimpleGravity::Fall(std::string_view tickSeries, std::string_view stepSeries) {
    constexpr float Gravity = -3.0f;  // m/s²
    const float step = Time::DeltaTime();
    // The velocity changes before the position uses it: from rest, a step of 0.02 s gives -0.06
    // m/s and a move of -0.0012 m.
    velocity += step * Gravity;
    GetTransform().SetPosition(GetTransform().Position() + Axis::Up * (velocity * step));
    Service<DebugGraph>().Spike(tickSeries, Time::RealTime(), Color::Red);
    Service<DebugGraph>().Plot(stepSeries, Time::RealTime(), step);
}

}
