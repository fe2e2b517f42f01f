#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/system/Guid.h"
#include "game/lighting/LodController.h"
#include "game/profiling/PerformanceTestRun.h"

namespace vessen::inline engine {
class Camera;
}

namespace vessen::inline core {
class MultiPlatformAssistantSetAsset;
}

namespace vessen::inline game {

/// Measures how the game draws from a fixed set of views, one view each time the developer's tool says go, and writes
/// the results to a ".perf" file. Asleep unless the core settings ask for a performance test.
class VessenProfiler final : public CoroutineBehaviour, public ICameraChanger {
public:
    static constexpr std::string_view PlatformForProfilingName = "Platform_Act1_Garden";
    static constexpr std::string_view PlatformForProfilingPath = "Assets/Game/Platforms/Platform_Act1_Garden";
    static constexpr int SampledFrames = 100;
    static inline const Guid PlayerReadyForNextTest = Guid::Parse("2c084c15-d136-4ce5-8c5e-9693d2f7f26c");
    static inline const Guid EditorStartNextTest = Guid::Parse("5733792a-e031-4454-9b6f-1ed69141d2c5");
    static inline const Guid PlayerProfilingFinished = Guid::Parse("857ae15d-b520-41e0-b4de-27bb09abde7b");

    /// Its child cameras, inactive ones too, are the views.
    Ref<Transform> CamerasParent;
    /// Each child gets a copy of the recorded clones.
    Ref<GameObject> CloneLocationParent;
    /// The main hand's second button switches these on and off.
    std::vector<Ref<GameObject>> ToggleGameobjects;
    Ref<GameObject> SpawnedGameplayPrefabs;
    Ref<MultiPlatformAssistantSetAsset> CloneInputRecording;

    static void Describe(TypeInfo<VessenProfiler>& type);
    static Ref<VessenProfiler> Instance();

    void CycleCameraAngle();
    void ChangeCamera(Ref<Camera> camera);
    void ToggleObjects();
    std::optional<int> CurrentCam() const { return currentCam; }
    const std::vector<Ref<Camera>>& CameraAngles() const { return cameraAngles; }

    /// The headset GPU profiler's counters. Nothing in the tests calls it.
    static std::map<std::string, Profiling::Metric> GatherQualcommStats(std::string_view testName);

private:
    void Awake() override;
    Routine Prepare();
    Routine Measure();
    void Show(int index);

    std::optional<int> currentCam;
    std::vector<Ref<Camera>> cameraAngles;
    ScopedSubscription onCycle, onToggle;
};

}
