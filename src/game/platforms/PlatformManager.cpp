/*
 * Swaps the loaded room and carries its clones between the scene and solution files. A change
 * saves the old room, destroys its clones, unloads its scene and loads the next; Activate then
 * makes the new room current and reads its solution. The clones spawn later, in a scheduled step,
 * and solutionStands stays false until then, which keeps saves from writing an empty room. Writes
 * are queued, and their outcome returns through a callback that sets or clears unsavedSolution.
 * Restore picks the first room and starts this same path.
 */
#include "game/platforms/PlatformManager.h"

#include "core/assistants/AssistantSetAsset.h"
#include "core/harness/SessionDiagnostics.h"
#include "core/harness/VessenCoreSettings.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/hud/PlayerNotice.h"
#include "core/serialization/SaveManager.h"
#include "engine/render/Renderer.h"
#include "game/platforms/GameConfiguration.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/SolutionFiles.h"

#include <fmt/format.h>

namespace vessen::inline game {

VESSEN_REGISTER(PlatformManager);

void PlatformManager::Describe(TypeInfo<PlatformManager>& type) {
    type.Extends<CoroutineBehaviour>().Field("LightmappedPlatformRenderer",
                                             &PlatformManager::LightmappedPlatformRenderer);
}

const std::vector<Ref<Platform>>& PlatformManager::PlatformList() const {
    // The list is built on first use and then kept, so children added later are not seen. Their
    // order gives the indices.
    if (platformList.empty())
        for (const Ref<Transform>& child : GetTransform().Children())
            platformList.push_back(child->GetComponent<Platform>());
    return platformList;
}

int PlatformManager::GetPlatformIndex(std::string_view platformName) const {
    const auto& rooms = PlatformList();
    const auto found = std::ranges::find(rooms, platformName, [](const Ref<Platform>& room) { return room->Name(); });
    return found == rooms.end() ? -1 : static_cast<int>(found - rooms.begin());
}

Ref<Platform> PlatformManager::GetFromName(std::string_view platformName) const {
    // For an unknown name the index is -1, which becomes a huge unsigned number, and so at()
    // throws.
    return PlatformList().at(GetPlatformIndex(platformName));
}

Ref<Platform> PlatformManager::GetPlatformByName(std::string_view platformName) const {
    const int index = GetPlatformIndex(platformName);
    return index < 0 ? nullptr : PlatformList()[index];
}

Routine PlatformManager::ChangePlatformImmediate(std::string platformName, OnSceneLoad onNewPlatformLoaded,
                                                 bool triggerSave) {
    if (const int index = GetPlatformIndex(platformName); index >= 0)
        co_await ChangePlatformImmediateIndex(index, onNewPlatformLoaded, triggerSave);
    else
        Log::Error("Can't change levels. Couldn't find a platform with the identifier: [{}]", platformName);
}

Routine PlatformManager::ChangePlatformImmediateIndex(int platformIndex, OnSceneLoad onNewPlatformLoaded,
                                                      bool triggerSave) {
    const Ref<Platform> room = PlatformList().at(platformIndex);
    // Asking for the room that is already there reloads no scene and does not emit
    // OnPlatformActivated. Its solution is read again only if the room stands without clones.
    if (room == CurrentPlatform && room->IsLoaded()) {
        // Clones that could not be written are the player's newest; an older file must not come back over them.
        if (solutionStands && !unsavedSolution && room->Assistants().empty())
            LoadLatestSolution();
        if (onNewPlatformLoaded)
            onNewPlatformLoaded(room->ContentScene.GetScene());
        co_return;
    }
    if (changingPlatforms)
        throw Error("Tried to load a new platform in the middle of an existing platform swap.");
    if (!HasRunRestore)
        throw Error("(PlatformManager) Cannot change platforms before the PlatformManager has restored!");

    // Set only after the checks above have passed, since a throw from them must not leave the flag
    // on.
    changingPlatforms = true;
    Log::Info("(PlatformManager) Changing platforms to [{}] from [{}]", room->Name(),
              CurrentPlatform ? CurrentPlatform->Name() : "None");
    if (CurrentPlatform && triggerSave) {
        // The check below reads what the write's callback in SaveCurrentSolution left behind, so
        // it must come after this wait.
        co_await SaveManager::Instance()->RequestAndWaitForWrittenSave();
        // Leaving would destroy clones that exist nowhere else. The next save or change tries again.
        if (unsavedSolution) {
            Log::Error("(PlatformManager) Staying in [{}]: its clones could not be saved.", CurrentPlatform->Name());
            // Cleared before the signal, so that a listener finds no change under way.
            changingPlatforms = false;
            OnChangeRefused.Emit(*unsavedSolution);
            co_return;
        }
    }
    OnPlatformWillBecomeInactive.Emit(CurrentPlatform);
    // From here SaveCurrentSolution returns at once. A save during the unloading would otherwise
    // collect a room whose clones are being destroyed and write that over the solution.
    solutionStands = false;
    if (CurrentPlatform && CurrentPlatform->IsLoaded()) {
        CurrentPlatform->Content()->Context->DestroyAssistants();
        co_await SceneLoadingManager::UnloadSceneAsync(CurrentPlatform->ContentScene.GetScene());
    }

    Log::Info("Loading platform [{}]", room->Name());
    // The new room becomes current only in this callback. If the scene never arrives,
    // CurrentPlatform still names the old room, which lets PlatformTransition bring it back.
    const OnSceneLoad activate = [self = Ref(this), room, onNewPlatformLoaded](Ref<Scene>) {
        self->Activate(room, onNewPlatformLoaded);
    };
    co_await SceneLoadingManager::LoadSceneAsync(room->ContentScene.ScenePath(), LoadSceneMode::Additive, false,
                                                 activate);
    changingPlatforms = false;
}

void PlatformManager::Activate(Ref<Platform> room, const OnSceneLoad& onLoaded) {
    // Set first, because LoadLatestSolution takes the room from this member. The caller's callback
    // and then the signal follow, so both see the new room as current.
    CurrentPlatform = room;
    LoadLatestSolution();
    if (onLoaded)
        onLoaded(room->ContentScene.GetScene());
    OnPlatformActivated.Emit(room);
}

void PlatformManager::LoadLatestSolution() {
    // Saves are shut out again until the clones of this solution have spawned, also when the room
    // is reread without a change of scene.
    solutionStands = false;
    unsavedSolution.reset();
    const SolutionFiles::Solution latest = SolutionFiles::ReadLatest(CurrentPlatform->Name());
    currentSolutionFile = latest.File;
    // Both flags start from what the reading left out; OnCloneLeftOut can still set them while the
    // clones are being made.
    leftOutKept = damagedOnDisk = !latest.LeftOut.empty();
    // Clones taken from the previous save are not lost. With three left out and one of them found
    // there, lost is 2 and restored is 1, and the player gets a notice for each group.
    // FromPrevious must not outnumber LeftOut, or the unsigned subtraction would wrap.
    if (const size_t lost = latest.LeftOut.size() - latest.FromPrevious.size(); lost == 1)
        PlayerNotice::Show("One clone saved in this room could not be brought back. Its recording is kept in the save "
                           "folder.");
    else if (lost > 1)
        PlayerNotice::Show(fmt::format("{} of the clones saved in this room could not be brought back. Their "
                                       "recordings are kept in the save folder.",
                                       lost));
    if (const size_t restored = latest.FromPrevious.size(); restored > 0)
        PlayerNotice::Show(fmt::format("{} saved in this room could not be read, so {} from the save before. The "
                                       "damaged file is kept in the save folder.",
                                       restored == 1 ? "One clone" : fmt::format("{} of the clones", restored),
                                       restored == 1 ? "it comes" : "they come"));
    if (latest.RestoredFrom)
        PlayerNotice::Show(fmt::format("This room's last save could not be read, so its clones come from the save "
                                       "of {}. The damaged file is kept in the save folder.",
                                       SaveState::DescribeTime(*latest.RestoredFrom)));
    const Ref<PlatformContent> content = CurrentPlatform->Content();
    // The player's saved clones take precedence; the built-in set is used only when no solution
    // was read, and only if there is one for this device.
    if (latest.Clones) {
        content->Context->CreateAssistants(
            *latest.Clones, false,
            [this](const AssistantRecording& clone, const std::exception& failure) { OnCloneLeftOut(clone, failure); });
        Log::Info("Loaded latest solution for platform: [{}]. ", latest.File.filename().string());
    } else if (const auto builtIn = CurrentPlatform->PreExistingAssistants) {
        if (const Ref<AssistantSetAsset> set = builtIn->AssetForCurrentDevice())
            content->Context->CreateAssistants(set->ToAssistantSet(), false);
    }
    // The clones are spawned in the same pass.
    const auto stand = [this] { solutionStands = true; };
    // Scheduled after the clones, in the timeslot in which they spawn. It runs even if this
    // component is disabled, since otherwise solutionStands would stay false and the room could
    // not be saved.
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::GameObjectInstantiation, stand,
                                          {.RunIfDisabled = true, .RunOnce = true});
}

void PlatformManager::OnCloneLeftOut(const AssistantRecording& clone, const std::exception& failure) {
    // Before the room stands, and so before any save could write over the file.
    damagedOnDisk = true;
    // Only the first failure copies the file, as the exchange returns true for the later ones. If
    // the copy fails, later saves go to a new file, so that the only bytes of the lost clone are
    // not overwritten.
    if (!std::exchange(leftOutKept, true) &&
        !SolutionFiles::KeepBytes(currentSolutionFile,
                                  fmt::format("left out the clone {}: {}", clone.Identity, failure.what())))
        currentSolutionFile = SolutionFiles::NewFile(CurrentPlatform->Name());
    PlayerNotice::Show(fmt::format("Clone {} of this room could not be brought back. Its recording is kept in the "
                                   "save folder.",
                                   clone.Identity));
}

void PlatformManager::SaveCurrentSolution() {
    // The flag is tested first: it becomes true only once a room is current, so a quit before the
    // first room does not reach the empty reference.
    if (!solutionStands || !CurrentPlatform->IsLoaded())
        return;
    // The clones are taken as they are in this step; their encoding, kept for the next save, and the file's writing
    // need no game state.
    AssistantSet clones = CurrentPlatform->Content()->Context->CollectAssistants();
    // The write owns copies of all that it needs, so a change of room meanwhile does not affect
    // it. A damaged file is not rotated into the place of the previous one.
    auto write = [file = currentSolutionFile, clones = std::move(clones), rotate = !damagedOnDisk,
                  builtIn = static_cast<bool>(CurrentPlatform->PreExistingAssistants)] {
        SolutionFiles::Write(file, clones, rotate, builtIn);
    };
    // Called with null after a successful write and with the failure otherwise. The manager may be
    // gone by then, so the reference is tested before use.
    const auto written = [self = Ref(this), file = currentSolutionFile](const std::exception* failure) {
        if (!self)
            return;
        if (!failure) {
            self->unsavedSolution.reset();
            // The file may have been exchanged since the write was queued, and the flag speaks of
            // the current one only.
            if (self->currentSolutionFile == file)
                self->damagedOnDisk = false;
            Log::Info("Current solution saved to: [{}]", file.string());
            return;
        }
        Log::Error("(PlatformManager) The solution [{}] could not be written: {}", file.string(), failure->what());
        self->unsavedSolution = Files::PlainReason(*failure);
        if (const Ref<SaveManager> manager = SaveManager::Instance())
            manager->ReportWriteFailure(*failure);
    };
    // Without a save manager the write is waited for here, and its result goes to the same
    // callback.
    if (const Ref<SaveManager> manager = SaveManager::Instance())
        manager->QueueWrite(std::move(write), written);
    else
        try {
            WriteQueue::Add(std::move(write)).Take();
            written(nullptr);
        } catch (const std::exception& failure) {
            written(&failure);
        }
}

void PlatformManager::Save(SaveState& state) {
    CoroutineBehaviour::Save(state);
    if (!CurrentPlatform)
        return;
    // The name goes into both the ordinary and the global state. Before the first room there is
    // nothing to name, and no solution either.
    state.Put(CurrentPlatformKey, CurrentPlatform->Name());
    state.PutGlobal(CurrentPlatformKey, CurrentPlatform->Name());
    SaveCurrentSolution();
}

void PlatformManager::Restore(SaveState& state) {
    CoroutineBehaviour::Restore(state);
    // This must come before WantedPlatformName, which may fall back on the open room.
    CurrentPlatform = FindOpenPlatform();
    const std::string wanted = WantedPlatformName(state);
    // A wanted room that is already open needs no loading, only its clones and the signal. Any
    // other is changed to without a save, since the open room's solution has not been read yet.
    if (CurrentPlatform && CurrentPlatform->Name() == wanted)
        Activate(CurrentPlatform, {});
    else
        RunCoroutine(ChangePlatformImmediate(wanted, {}, false));
    SessionDiagnostics::SendGameEvent("visit_platform", wanted);
}

Ref<Platform> PlatformManager::FindOpenPlatform() const {
    std::vector<std::string> open;
    for (const Ref<Platform>& room : PlatformList())
        if (room->IsLoaded())
            open.push_back(room->Name());
    if (open.size() > 1)
        Log::Error("More than one platform gameobject was active at the start of the session. Platform objects: [{}]",
                   fmt::join(open, ","));
    // With several rooms open, the first in registry order counts as current, and the others are
    // only logged.
    return open.empty() ? nullptr : GetFromName(open.front());
}

std::string PlatformManager::WantedPlatformName(const SaveState& state) const {
    const auto saved = state.Get<std::string>(CurrentPlatformKey);
    // The order is the saved room, the open room, the configured start, then the first in the
    // registry. A saved name that no longer exists skips the open room and goes straight to the
    // configured start.
    if (saved && GetPlatformByName(*saved))
        return *saved;
    if (saved)
        Log::Error("(PlatformManager) The saved platform [{}] does not exist. Loading the starting platform.", *saved);
    else if (CurrentPlatform && !VessenCoreSettings::Get().PlayFromBeginningOfGame)
        return CurrentPlatform->Name();
    const PlatformRef& starting = GameConfiguration::Instance().StartingPlatform;
    return starting.PlatformScene.IsValid() ? starting.Name() : PlatformList().at(0)->Name();
}

}
