/*
 * Runs an automated performance test over a list of camera angles, in step with a connected
 * editor. Awake collects the cameras and starts Prepare, which hides the player, loads the
 * profiling room with its clones and props, and then starts Measure. For each angle, Measure tells
 * the editor it is ready, waits for the go-ahead, and records render counters and frame samples;
 * one file with all the results is written at the end. The camera list and the current index are
 * shared with the button handlers, and Show is where the index changes.
 */
#include "game/profiling/VessenProfiler.h"

#include "core/assistants/AssistantManagement.h"
#include "core/assistants/AssistantSetAsset.h"
#include "core/harness/BuildMetadata.h"
#include "core/harness/GameHarness.h"
#include "core/harness/Paths.h"
#include "core/harness/VessenCoreSettings.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/CoreUtils.h"
#include "core/serialization/JsonUtils.h"
#include "core/travel/TeleportTool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/system/EditorConnection.h"
#include "engine/system/SystemInfo.h"
#include "game/platforms/PlatformManager.h"
#include "game/story/Flow.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {
namespace {

using namespace std::chrono_literals;
using Metric = Profiling::Metric;

// This is a view and not a copy, so the text has to outlive the call that receives it; a temporary
// lasts just to the end of the full expression.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// What the headset's vendor runtime would report; none is to be had here, so each reading is a null sample.
struct FrameMetrics {
    std::vector<Metric> All;

    explicit FrameMetrics(const std::string& test) {
        const std::array<std::array<const char*, 3>, 16> table{{
            {"delta_time", "Delta Time", "sec"},
            {"ovr_gpu_app_time", "GPU App Time", "sec"},
            {"ovr_cpu_app_time", "CPU App Time", "sec"},
            {"ovr_gpu_util", "GPU Util", "percent"},
            {"ovr_cpu_avg_util", "CPU Avg Util", "percent"},
            {"cpu_worst_util", "CPU Worst Util", "percent"},
            {"xrstats_gpu_time", "GPU App Time (XRStats)", "sec"},
            {"ovr_cpu_level", "CPU Clock Level", "0-4"},
            {"ovr_gpu_level", "GPU Clock Level", "0-3"},
            {"ovr_cpu_freq", "CPU Frequency", "Mhz"},
            {"ovr_gpu_freq", "GPU Frequency", "Mhz"},
            {"ovr_dropped_frames", "Compositor Dropped Frames", "frames"},
            {"ovr_compositor_gpu_time", "Compositor GPU Time", "sec"},
            {"ovr_perfstats_gpu_app_time", "App GPU Elapsed Time", "sec"},
            {"ovr_perfstats_cpu_app_time", "App CPU Elapsed Time", "sec"},
            {"ovr_perfstats_app_motion_photon", "App Motion to Photon Latency", "sec"},
        }};
        // The rows' order fixes the indices that Sample uses, so a row inserted or moved here has
        // to be followed there.
        for (const auto& [id, name, units] : table)
            All.emplace_back(test, id, name, units);
    }

    /// One rendered frame. The dropped frames and the statistics of the last five frames are skipped while the
    /// runtime does not report them.
    void Sample() {
        // Index 0 is delta_time, the one row with a real reading. Rows 1 to 10 run from
        // ovr_gpu_app_time to ovr_gpu_freq, and 12 is ovr_compositor_gpu_time; they get one null
        // per frame, so their sample counts keep pace with delta_time. Rows 11 and 13 to 15 stay
        // without samples.
        All[0].AddSample(Time::UnscaledDeltaTime());
        for (size_t i = 1; i <= 10; ++i)
            All[i].AddSample(std::nullopt);
        All[12].AddSample(std::nullopt);
    }
};

}

VESSEN_REGISTER(VessenProfiler);

void VessenProfiler::Describe(TypeInfo<VessenProfiler>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("CamerasParent", &VessenProfiler::CamerasParent)
        .Field("CloneLocationParent", &VessenProfiler::CloneLocationParent)
        .Field("ToggleGameobjects", &VessenProfiler::ToggleGameobjects)
        .Field("SpawnedGameplayPrefabs", &VessenProfiler::SpawnedGameplayPrefabs)
        .Field("CloneInputRecording", &VessenProfiler::CloneInputRecording)
        .Method("CycleCameraAngle", &VessenProfiler::CycleCameraAngle)
        .Method("ToggleObjects", &VessenProfiler::ToggleObjects);
}

// Inactive objects are included because Awake switches this one off when no performance test is to
// run.
Ref<VessenProfiler> VessenProfiler::Instance() {
    return FindCached<VessenProfiler>(Inactive::Include);
}

void VessenProfiler::Awake() {
    CoroutineBehaviour::Awake();
    // Returning here leaves the camera list empty, the buttons unsubscribed and the coroutine
    // unstarted.
    if (!VessenCoreSettings::Get().RunPerformanceTest) {
        GetGameObject().SetActive(false);
        return;
    }
    // Cameras that are already inactive are collected too, and each is switched off, so that Show
    // has just one to switch on at a time.
    for (const Ref<Camera>& camera : CamerasParent->GetComponentsInChildren<Camera>(Inactive::Include)) {
        camera->GetGameObject().SetActive(false);
        cameraAngles.push_back(camera);
    }
    // Without a player, rig or input the buttons do nothing, but the test still runs.
    if (const Ref<RealPlayer> player = RealPlayer::Instance(); player && player->Rig && player->Rig->Input) {
        onCycle = player->Rig->Input->OnButton3Press.Subscribe(this, [this] { CycleCameraAngle(); });
        onToggle = player->Rig->Input->OnButton4Press.Subscribe(this, [this] { ToggleObjects(); });
    }
    RunCoroutine(Prepare());
}

// Sets the scene up in a fixed order: the player's view and the Flow components go off, the room
// is changed, clones and props are placed in it, and only then does measuring begin.
Routine VessenProfiler::Prepare() {
    if (const Ref<RealPlayer> player = RealPlayer::Instance()) {
        // With the player's own cameras off, the listed angles do not have to share the frame with
        // them, and the player's renderers do not add to the counts.
        for (const Ref<Camera>& camera : player->GetComponentsInChildren<Camera>())
            camera->SetEnabled(false);
        for (const Ref<Renderer>& renderer : player->GetComponentsInChildren<Renderer>())
            renderer->SetEnabled(false);
    }
    for (const Ref<Flow>& flow : FindObjectsOfType<Flow>())
        flow->SetEnabled(false);
    co_await WaitForFixedUpdate();

    if (const Ref<PlatformManager> rooms = PlatformManager::Instance()) {
        // A room change already under way has to end before the profiling room is asked for.
        while (rooms->ChangingPlatforms())
            co_await WaitForFixedUpdate();
        co_await rooms->ChangePlatformImmediate(std::string(PlatformForProfilingName), {}, true);
        co_await WaitForFixedUpdate();
    }

    const Ref<AssistantSetAsset> clones = CloneInputRecording ? CloneInputRecording->AssetForCurrentDevice() : nullptr;
    if (CloneLocationParent && clones) {
        const AssistantSet set = clones->ToAssistantSet();
        // Each child gets the full set of recordings, so 3 places and 8 recordings make 24 clones.
        for (const Ref<Transform>& place : CloneLocationParent->GetTransform().Children())
            AssistantManagement::LoadAssistantsIntoScene(set.Recordings,
                                                         {.Parent = place, .Clock = ClockType::Platform});
    }

    if (SpawnedGameplayPrefabs) {
        const Ref<GameObject> load = CoreUtils::SpawnPrefab(SpawnedGameplayPrefabs, {}, IdentityRotation);
        if (const Ref<Scene> main = Scenes::Find("Assets/Game/Main"))
            Scenes::MoveToScene(*load, main);
        // Kinematic bodies are not moved by gravity or collisions, so the props hold their places
        // from one angle to the next.
        for (const Ref<Rigidbody>& body : load->GetComponentsInChildren<Rigidbody>())
            body->SetKinematic(true);
    }
    co_await WaitUtils::WaitForSecondsFixed(4.2f);
    // Unless a button has already picked an angle, no index is set yet and this shows the first
    // camera.
    CycleCameraAngle();
    StartCoroutineUnsafe(Measure());
}

// Results gather in a local run that lives in the coroutine across its waits and reaches the disk
// once, after the last angle; a run cut short before that leaves no file.
Routine VessenProfiler::Measure() {
    PerformanceTestRun run;
    if (const Ref<BuildMetadata> build = BuildMetadata::ReadBuildMetadata())
        run.BuildMetadata = Value::Parse(build->ToString());
    for (const auto& [label, text] : SystemInfo::MachineFacts())
        run.SystemInfo[label] = text;
    const GameHarness& harness = *GameHarness::Instance();
    run.SessionTimingString = harness.SessionDateTimeString();
    run.SessionTimestamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(harness.SessionDateTime.time_since_epoch()).count();

    EditorConnection& editor = EditorConnection::Get();
    Log::Info("(VessenProfiler) Waiting for the editor to connect..");
    while (!editor.IsConnected())
        co_await WaitForSeconds{0.1f};
    Log::Info("(VessenProfiler) Connected!");
    const Path folder = Paths::Absolute().PerformanceTests;
    // This also creates the parent folder, into which the result file is written at the end.
    std::filesystem::create_directories(folder / "Screenshots");
    std::filesystem::create_directories(folder / "ProfilerCaptures");

    // The loop walks a copy, which lasts for the whole loop, so a change to the member list during
    // one of the waits cannot invalidate it.
    for (const Ref<Camera>& camera : std::vector(cameraAngles)) {
        ChangeCamera(camera);
        if (const Ref<TeleportTool> teleport = TeleportTool::Instance())
            teleport->TeleportExecuted.Emit(std::nullopt);
        // Gives the newly shown camera a frame before the render counters are read below.
        co_await WaitForNextFrame();
        const std::string name = camera->GetGameObject().Name();

        // The connection is checked again for each angle, since it may have dropped during the
        // previous measurement.
        while (!editor.IsConnected()) {
            co_await WaitForSeconds{0.5f};
            Log::Warning("(VessenProfiler) Waiting for the editor to connect..");
        }
        Log::Info("(VessenProfiler) Sent ready signal for [{}].", name);
        editor.Send(PlayerReadyForNextTest, Bytes(name));
        Log::Info("(VessenProfiler) Waiting for the editor to trigger next test..");
        // There is no co_await here, so the coroutine does not yield while it waits for the
        // editor. The limit of 1,000,000,000 ms is about eleven and a half days.
        editor.BlockUntilReceived(EditorStartNextTest, 1'000'000'000ms);
        // Nothing here is collected as garbage; assets stay until their scenes go.
        Log::Info("(VessenProfiler) Triggering GC");
        Log::Info("(VessenProfiler) Unloading Unused Assets");

        Log::Info("(PerformanceTests) Starting measurements for [{}]", name);
        const bool counted = Graphics::IsAvailable();
        const RenderStats stats = Graphics::FrameStats();
        // The result has to be a double, which selects the constructor that takes a first sample;
        // a bool would be taken for lowerIsBetter. Where graphics are unavailable, -1 keeps "not
        // counted" apart from a real count of 0.
        const auto counter = [&](int64_t value) { return counted ? static_cast<double>(value) : -1.0; };
        run.Metrics.emplace_back(name, "vertices", "Vertices", "verts", counter(stats.Vertices));
        run.Metrics.emplace_back(name, "triangles", "Triangles", "tris", counter(stats.Triangles));
        run.Metrics.emplace_back(name, "draw_calls", "Draw Calls", "calls", counter(stats.DrawCalls));
        run.Metrics.emplace_back(name, "setpass_calls", "SetPass Calls", "calls", counter(stats.Passes));

        FrameMetrics frames(name);
        // The frame samples start a second after the go-ahead, so the frames right after the
        // blocking wait stay out of them.
        co_await WaitForSeconds{1.0f};
        for (int frame = 0; frame < SampledFrames; ++frame) {
            frames.Sample();
            co_await WaitForNextFrame();
        }
        // Moving empties this angle's metrics into the run; the next angle builds a new set under
        // its own name.
        std::ranges::move(frames.All, std::back_inserter(run.Metrics));
    }

    const Path file = Paths::Absolute().PerformanceTests / (harness.SessionDateTimeString() + ".perf");
    Files::Write(file, JsonUtils::ToJson(run));
    Log::Info("(PerformanceTests) Wrote performance test run to [{}]", file.string());
    // The file is already on disk by now, so a lost connection delays only the message that
    // carries its path.
    while (!editor.IsConnected()) {
        co_await WaitForSeconds{0.5f};
        Log::Warning("(VessenProfiler) Waiting to send message to editor..");
    }
    Log::Info("(VessenProfiler) Finished Performance Tests!");
    editor.Send(PlayerProfilingFinished, Bytes(file.string()));
}

void VessenProfiler::CycleCameraAngle() {
    // With three cameras the index goes from unset to 0, 1, 2 and back to 0. The check for an
    // empty list also keeps the remainder from dividing by zero.
    if (!cameraAngles.empty())
        Show(currentCam ? (*currentCam + 1) % static_cast<int>(cameraAngles.size()) : 0);
}

void VessenProfiler::ChangeCamera(Ref<Camera> camera) {
    // A camera that is not in the list is ignored, and the current angle stays.
    if (const auto found = std::ranges::find(cameraAngles, camera); found != cameraAngles.end())
        Show(static_cast<int>(found - cameraAngles.begin()));
}

// The index has to be within the camera list, which both callers ensure. The old camera goes off
// before the new one comes on, and the index is stored before the signal, so listeners find the
// new state. Showing the current camera again switches it off and on and still emits.
void VessenProfiler::Show(int index) {
    if (currentCam)
        cameraAngles[static_cast<size_t>(*currentCam)]->GetGameObject().SetActive(false);
    currentCam = index;
    const Ref<Camera>& camera = cameraAngles[static_cast<size_t>(index)];
    camera->GetGameObject().SetActive(true);
    Log::Info("(VessenProfiler) Changing camera angle to: [{}]", AmbitUtils::GetPathString(*camera));
    OnChangeCamera.Emit();
}

void VessenProfiler::ToggleObjects() {
    // Each object flips its own state, so a mixed list stays mixed: on and off become off and on.
    // Empty entries are skipped.
    for (const Ref<GameObject>& object : ToggleGameobjects)
        if (object)
            object->SetActive(!object->IsActiveSelf());
}

std::map<std::string, Profiling::Metric> VessenProfiler::GatherQualcommStats(std::string_view testName) {
    const ProcessResult result =
        AmbitUtils::RunProcess({.Program = "ovrgpuprofiler", .Arguments = {"-r"}}, true, true, 5000);
    // Both streams are logged before parsing, so a report that the parser turns down can still be
    // read in the log.
    Log::Info("(VessenProfiler) ovrgpuprofiler (stdout): {}", result.Output);
    Log::Info("(VessenProfiler) ovrgpuprofiler (stderr): {}", result.Errors);
    return Profiling::ParseGpuProfilerReport(result.Output, testName);
}

}
