/*
 * Compares the timing of frames and fixed steps through graph spikes and moving spheres.
 * FixedUpdate and Update each mark their own series when RenderTicks is on, while RenderFPS adds
 * the frame time and its inverse. FixedUpdate also watches the key that releases the three falling
 * spheres, and keeps another sphere marching along a line.
 */
#include "core/debug/DebugGraph.h"
#include "core/debug/SimpleGravity.h"
#include "core/input/VessenInputSystem.h"
#include "engine/physics/Rigidbody.h"

namespace vessen::inline core {

/// Graphs when frames and fixed steps happen. The key A drops three spheres: one moved in frames, one in fixed steps
/// and one by physics.
class TimestepTester final : public Component {
public:
    bool RenderTicks = false;
    bool RenderFPS = false;
    Color FixedUpdateColor, UpdateColor, RealtimeSecondsColor;
    Ref<Transform> Sphere, SphereSmooth;
    Ref<Rigidbody> PhysicsSphere;
    Ref<SimpleGravity> GravitySphere, GravitySphereFixed;

    static void Describe(TypeInfo<TimestepTester>& type) {
        type.Field("RenderTicks", &TimestepTester::RenderTicks)
            .Field("RenderFPS", &TimestepTester::RenderFPS)
            .Field("FixedUpdateColor", &TimestepTester::FixedUpdateColor)
            .Field("UpdateColor", &TimestepTester::UpdateColor)
            .Field("RealtimeSecondsColor", &TimestepTester::RealtimeSecondsColor)
            .Field("Sphere", &TimestepTester::Sphere)
            .Field("SphereSmooth", &TimestepTester::SphereSmooth)
            .Field("PhysicsSphere", &TimestepTester::PhysicsSphere)
            .Field("GravitySphere", &TimestepTester::GravitySphere)
            .Field("GravitySphereFixed", &TimestepTester::GravitySphereFixed);
    }

private:
    // The march covers 0 to 2.99 m in 300 steps, then jumps back to the start.
    static constexpr int MarchSteps = 300;
    static constexpr float MarchStride = 0.01f;  ///< m

    void Start() override {
        keyboard = VessenInputSystem::Instance().QueryMachine<Keyboard>();
        if (RenderTicks)
            PlotZeros();
    }

    void FixedUpdate() override {
        // The device can be null, so it is tested before the key is read.
        if (const Keyboard* keys = keyboard.Device(); keys && (*keys)[Key::A].WasPressedThisFrame()) {
            // Both gravity spheres and the physics sphere must be set by the time the key is
            // pressed. The first two move themselves once Started.
            GravitySphere->Started = GravitySphereFixed->Started = true;
            // A kinematic body ignores gravity; clearing this lets physics take it.
            PhysicsSphere->SetKinematic(false);
        }
        if (RenderTicks)
            Service<DebugGraph>().Spike("FixedUpdate", Time::RealTime(), FixedUpdateColor);
        if (Sphere) {
            sphereMarcher = (sphereMarcher + 1) % MarchSteps;
            // Placed from the counter and not moved by a stride, so rounding errors do not pile
            // up.
            Sphere->SetPosition(Axis::Right * MarchStride * static_cast<float>(sphereMarcher));
        }
    }

    void Update() override {
        const double now = Time::RealTime();
        // Stores the new time and hands back the old one in one go. The first frame is measured
        // from 0.
        const double before = std::exchange(lastUpdateTime, now);
        if (RenderFPS) {
            Service<DebugGraph>().Plot("Update Frametime", now, static_cast<float>(now - before));
            Service<DebugGraph>().Plot("Update FPS", now, static_cast<float>(1.0 / (now - before)));
        }
        if (!RenderTicks)
            return;
        Service<DebugGraph>().Spike("Update", now, UpdateColor);
        // True when a whole second was passed since the last frame: from 4.98 to 5.01 it spikes at
        // 5, the second itself and not the frame's time. A frame that passes several seconds marks
        // just the latest.
        if (std::floor(now) != std::floor(before))
            Service<DebugGraph>().Spike("Realtime", std::floor(now), RealtimeSecondsColor);
    }

    void OnApplicationQuit() override {
        if (!RenderTicks)
            return;
        Log::Info("Timestep Logger taking final log.");
        PlotZeros();
    }

    // Called at the start and on quitting, so that the three tick series have a zero point at both
    // ends of the run.
    void PlotZeros() const {
        DebugGraph& graph = Service<DebugGraph>();
        graph.Plot("FixedUpdate", Time::RealTime(), 0.0f, FixedUpdateColor);
        graph.Plot("Update", Time::RealTime(), 0.0f, UpdateColor);
        graph.Plot("Realtime", Time::RealTime(), 0.0f, RealtimeSecondsColor);
    }

    InputMachine<Keyboard> keyboard;
    int sphereMarcher = 0;
    double lastUpdateTime = 0.0;
};

VESSEN_REGISTER(TimestepTester);

}
