#pragma once

#include "core/assistants/AssistantSet.h"
#include "core/loading/SceneLoadingManager.h"
#include "game/platforms/Platform.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline game {

/// The registry of rooms, one on each of its children. It keeps one of them loaded beside the hub, and keeps each
/// room's clones in a solution file.
class PlatformManager final : public CoroutineBehaviour {
public:
    static constexpr std::string_view CurrentPlatformKey = "CurrentPlatform";
    using OnSceneLoad = SceneLoadingManager::OnSceneLoad;

    /// Empty until the first room has loaded. In a change it names the old room until the new one is there.
    Ref<Platform> CurrentPlatform;
    /// Its scene is loaded, and its clones come in the next fixed step.
    Signal<Ref<Platform>> OnPlatformActivated;
    /// Before its clones and its scene go. Empty in a run's first change.
    Signal<Ref<Platform>> OnPlatformWillBecomeInactive;
    /// A change that was to save the room first stays, because the room's clones could not be written: why, in
    /// words for the player.
    Signal<std::string> OnChangeRefused;
    /// Whose baked light a PlatformLightmapFixer copies.
    Ref<Renderer> LightmappedPlatformRenderer;

    static void Describe(TypeInfo<PlatformManager>& type);
    /// Empty when there is none.
    static Ref<PlatformManager> Instance() { return FindCached<PlatformManager>(); }

    const std::vector<Ref<Platform>>& PlatformList() const;
    /// For an unknown name these answer -1, throw, and answer an empty reference.
    int GetPlatformIndex(std::string_view platformName) const;
    Ref<Platform> GetFromName(std::string_view platformName) const;
    Ref<Platform> GetPlatformByName(std::string_view platformName) const;
    bool ChangingPlatforms() const { return changingPlatforms; }
    /// Why the current room's clones are not on disk as they stand, until a save writes them.
    const std::optional<std::string>& UnsavedSolution() const { return unsavedSolution; }

    /// Swaps the rooms without the lift; run it on a CoroutineBehaviour. It fails during another change, and before
    /// this registry is restored. With `triggerSave` the old room is saved first.
    Routine ChangePlatformImmediateIndex(int platformIndex, OnSceneLoad onNewPlatformLoaded, bool triggerSave);
    Routine ChangePlatformImmediate(std::string platformName, OnSceneLoad onNewPlatformLoaded, bool triggerSave);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void OnApplicationQuit() override { SaveCurrentSolution(); }

    Ref<Platform> FindOpenPlatform() const;
    std::string WantedPlatformName(const SaveState& state) const;
    void Activate(Ref<Platform> room, const OnSceneLoad& onLoaded);
    void LoadLatestSolution();
    void SaveCurrentSolution();
    /// Keeps the bytes of a file of which a clone could not be made, and tells the player.
    void OnCloneLeftOut(const AssistantRecording& clone, const std::exception& failure);

    mutable std::vector<Ref<Platform>> platformList;
    bool changingPlatforms = false;
    Path currentSolutionFile;
    /// False while the clones are gone or still to come, when writing them down would erase the player's machine.
    bool solutionStands = false;
    std::optional<std::string> unsavedSolution;
    /// The current file's bytes are kept beside it, because some of its clones could not be made.
    bool leftOutKept = false;
    /// Until a write replaces it, such a file must not become the previous generation, which may hold them whole.
    bool damagedOnDisk = false;
};

}
