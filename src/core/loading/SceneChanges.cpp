/*
 * Makes a scene load or unload take effect between the same two fixed steps in a replay as in the
 * recorded run. Load and Unload build a key from the scene's path and the current fixed frame,
 * then pick a recording or a replaying routine. The recording ones enter start and finish frames
 * under that key in the NonDeterminism tables of VessenInputSystem; the replaying ones look the
 * finish frame up, wait for it and hold fixed steps back while the change is made. Both kinds end
 * in the fixed step after the change.
 */
#include "core/loading/SceneChanges.h"

#include "core/input/VessenInputSystem.h"

namespace vessen::inline core {
namespace {

using SceneChanges::LoadRequest;

// Returned by reference, since the routines here write to these tables as well as read them.
RecordedNonDeterminism& Timings() {
    return VessenInputSystem::Instance().NonDeterminism;
}

int Frame() {
    return GameHarness::FixedFrameCount();
}

std::string When() {
    return GameHarness::FrameNumberSummary();
}

std::string ShortName(const LoadRequest& request) {
    return request.ScenePath.substr(request.ScenePath.rfind('/') + 1);
}

std::string_view PhysicsMode(const LoadRequest& request) {
    return request.Parameters.LocalPhysics ? "Physics3D" : "None";
}

/// Greets the scene in the phase in which it arrives, before the next fixed step.
Subscription OnArrival(const LoadRequest& request) {
    // The path is tested before the exchange, so another scene's arrival does not use up the flag.
    // Only the first match is handled; if the same scene is loaded again while this subscription
    // lives, it is ignored.
    return Scenes::OnLoaded().Subscribe([request, arrived = false](const LoadedScene& loaded) mutable {
        if (!SceneChanges::IsAt(*loaded.Which, request.ScenePath) || std::exchange(arrived, true))
            return;
        try {
            if (request.MakeActive) {
                Log::Info("(SceneLoadingManager) Set active scene: [{}] {}", ShortName(request), When());
                Scenes::SetActive(loaded.Which);
            }
            if (request.OnLoad)
                request.OnLoad(loaded.Which);
        } catch (...) {
            Log::Error("OnSceneLoad had error. Scene: {}", request.ScenePath);
            throw;
        }
    });
}

/// Ends in the fixed step after the change, and notes the one before it.
Routine AwaitLive(std::shared_ptr<AsyncOperation> change, std::function<void(int)> noteFinished) {
    // Say a load is requested in step 100 and completes between steps 104 and 105. The loop wakes
    // in 105 and notes 104, the last step that ran without the scene.
    while (!change->IsDone())
        co_await WaitForFixedUpdate();
    noteFinished(Frame() - 1);
}

/// Holds fixed steps back until the change is made, and ends in that frame.
Routine AwaitFrozen(std::shared_ptr<AsyncOperation> change) {
    // With fixed steps held back, waiting for a fixed update here would not end, so the loop below
    // counts rendered frames instead.
    GameHarness::Instance()->PauseFixedUpdateUntil([change] { return change->IsDone(); });
    while (!change->IsDone())
        co_await WaitForNextFrame();
}

Routine RecordLoad(LoadRequest request, std::string key) {
    // The key holds path and frame, so a second load of one scene in the same frame finds the
    // entry taken and throws before anything is loaded. In another frame it gets an entry of its
    // own.
    if (!Timings().SceneLoadTimings.try_emplace(key, SceneLoadTiming{Frame()}).second)
        throw Error("The scene loading system doesn't support issuing two loads to the same scene, in the same frame.");
    Log::Info("(SceneLoadingManager) Initiating async scene load. [{}] {}\nPhysics Mode: {}", ShortName(request),
              When(), PhysicsMode(request));
    // Subscribed before the load is issued, so that the arrival cannot be missed, and dropped when
    // this routine ends.
    const ScopedSubscription arrival = OnArrival(request);
    const auto note = [&key](int frame) { Timings().SceneLoadTimings.at(key).FrameFinishedAwakening = frame; };
    co_await AwaitLive(Scenes::LoadAsync(request.ScenePath, request.Parameters), note);
    Log::Info("(SceneLoadingManager) Recorded scene load [{}]. {}\n{}", ShortName(request), When(),
              Timings().SceneLoadTimings.at(key).ToString());
}

// Gives the step in which ReplayLoad makes the change. Without an entry that is the current frame,
// so there is no wait. An entry without a finish frame is overwritten to finish at the playback
// length: with 500 recorded frames, the load waits for frame 500.
int RecordedLoadFrame(const LoadRequest& request, const std::string& key) {
    const auto found = Timings().SceneLoadTimings.find(key);
    if (found == Timings().SceneLoadTimings.end()) {
        Log::Warning("Could not find scene load timings for scene [{}] loading on frame [{}]. Loading *now*. This will "
                     "not match the recording.",
                     ShortName(request), Frame());
        return Frame();
    }
    if (!found->second.FrameFinishedAwakening) {
        Log::Warning(
            "The recorded scene load of [{}:{}] did not finish before the recording finished. Loading on first "
            "frame after playback.",
            request.ScenePath, Frame());
        found->second = {Frame(), VessenInputSystem::Instance().PlaybackLength()};
    }
    return *found->second.FrameFinishedAwakening;
}

Routine ReplayLoad(LoadRequest request, std::string key) {
    const int due = RecordedLoadFrame(request, key);
    const std::string name = ShortName(request);
    Log::Info("(SceneLoadingManager) ({0}) Replaying async scene load (simulate: waiting for load). Scene: [{1}] \n"
              "Frame started: [{0}] \nFrame finished activating: [{2}]\nPhysics mode for scene: [{3}]",
              Frame(), name, due, PhysicsMode(request));
    // Skipped when the due frame is the current one or has passed.
    while (Frame() < due) {
        Log::Info("(SceneLoadingManager) Waiting for activation frame [{}]. Scene [{}] {}", due, name, When());
        co_await WaitForFixedUpdate();
    }
    Log::Info("(SceneLoadingManager) Replaying scene activation (loading synchronously). [{}] {}", name, When());
    const ScopedSubscription arrival = OnArrival(request);
    co_await AwaitFrozen(Scenes::Load(request.ScenePath, request.Parameters));
    Log::Info("(SceneLoadingManager) Done replaying load [{}]. {}", name, When());
    // Completes the match with the live run: a load noted at 104 is made while the count stands at
    // 104, and this wait ends in 105, where AwaitLive ended too.
    co_await WaitForFixedUpdate();
}

Routine RecordUnload(Ref<Scene> scene, std::string key) {
    const int started = Frame();
    if (!Timings().SceneUnloadTimings.try_emplace(key, SceneUnloadTiming{started}).second)
        throw Error(
            "The scene loading system doesn't support issuing two unloads to the same scene, in the same frame.");
    // Taken now, because the scene may be gone by the time the last message is logged.
    const std::string name = scene->Name();
    Log::Info("(SceneLoadingManager) Initiating async scene unload. [{}] {}", name, When());
    const auto note = [&key](int frame) { Timings().SceneUnloadTimings.at(key).FrameFinishedUnloading = frame; };
    co_await AwaitLive(Scenes::UnloadAsync(scene), note);
    Log::Info("(SceneLoadingManager) Finished async scene unload. Recorded. [{}] {}\nFrame started: [{}] \n"
              "Frame finished unload: [{}]\n",
              name, When(), started, Frame() - 1);
}

// Works as RecordedLoadFrame does, except that the fallback to the playback length is only
// returned and the entry stays as it is.
int RecordedUnloadFrame(const Scene& scene, const std::string& key) {
    const auto found = Timings().SceneUnloadTimings.find(key);
    if (found == Timings().SceneUnloadTimings.end()) {
        Log::Warning(
            "Could not find scene unload timings for scene [{}] unloading on frame [{}]. Unloading *now*. Best "
            "effort. This will not match the recording.",
            scene.Name(), Frame());
        return Frame();
    }
    if (!found->second.FrameFinishedUnloading)
        Log::Warning("The recorded scene unload of [{}:{}] did not finish before the recording finished. Unloading on "
                     "first frame after playback.",
                     scene.FilePath(), Frame());
    return found->second.FrameFinishedUnloading.value_or(VessenInputSystem::Instance().PlaybackLength());
}

Routine ReplayUnload(Ref<Scene> scene, std::string key) {
    const int due = RecordedUnloadFrame(*scene, key);
    const std::string name = scene->Name();
    Log::Info("(SceneLoadingManager) Replaying async scene unload (simulate: waiting for unload) {}\nScene: [{}] \n"
              "Frame started: [{}] \nFrame finished unloading: [{}]",
              When(), name, Frame(), due);
    while (Frame() < due)
        co_await WaitForFixedUpdate();

    // The count is kept to check the freeze: if it differs after the unload, a fixed step ran
    // while the scene was half gone, and the replay no longer matches the recording.
    const int frozenAt = Frame();
    co_await AwaitFrozen(Scenes::UnloadAsync(scene));
    Log::Info("(SceneLoadingManager) Completed replay of scene unload [{}]. {}", name, When());
    if (Frame() != frozenAt)
        Log::Error("Should not have stepped any more fixed update frames while unloading scene synchronously. Start "
                   "fixed frame: [{}] End fixed frame: [{}]",
                   frozenAt, Frame());
    // The reference should have turned empty with the unload.
    if (scene)
        Log::Error("The scene is not finished unloading! [{}] {}", scene->FilePath(), When());
    co_await WaitForFixedUpdate();
}

}

Routine SceneChanges::Load(LoadRequest request) {
    // A replay finds the recorded entry only if the request comes in the same fixed frame as in
    // the recorded run; otherwise the lookup fails and the load happens at once.
    const std::string key = RecordedNonDeterminism::KeyFor(request.ScenePath, Frame());
    // Decided once per request: a load begun in playback keeps to the replaying routine even if
    // playback ends while it waits.
    const auto change = VessenInputSystem::Instance().IsInPlayback() ? ReplayLoad : RecordLoad;
    const Routine routine = change(request, key);
    co_await routine;
}

// A request that cannot be met is logged and ends without a wait or an entry in the tables. The
// null test has to come before IsLoaded, which reads the scene.
Routine SceneChanges::Unload(Ref<Scene> scene) {
    if (Frame() == -1 && Time::FrameCount() == 0) {
        Log::Error("We don't support unloading scenes before the first frame. (During initialization of the player). ");
    } else if (!scene) {
        Log::Error("Tried to unload scene [null-reference], but the scene was not valid. (Has it been loaded?)");
    } else if (!scene->IsLoaded()) {
        Log::Error("Tried to unload scene [{}], but the scene was not loaded.", scene->FilePath());
    } else {
        const auto change = VessenInputSystem::Instance().IsInPlayback() ? ReplayUnload : RecordUnload;
        co_await change(scene, RecordedNonDeterminism::KeyFor(scene->FilePath(), Frame()));
    }
}

}
