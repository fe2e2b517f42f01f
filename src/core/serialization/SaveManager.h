#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "engine/scene/Scene.h"

#include <set>

namespace vessen::inline core {

/// Restores and saves the profile's savable components, each in its own timeslot before a fixed step's gameplay.
/// It saves when asked, when the application is paused and when the headset comes off; never on quitting.
class SaveManager final : public Component {
public:
    static constexpr std::string_view SaveKeyTotalPlayTime = "TotalPlayTimeSeconds";

    SaveState CurrentSaveState;

    static void Describe(TypeInfo<SaveManager>& type);
    static Ref<SaveManager> Instance() { return FindCached<SaveManager>(); }

    void RegisterForSaveAndRestore(Ref<SavableBehaviour> savable);
    void Unregister(Ref<SavableBehaviour> savable);

    /// The next fixed step in which saving is allowed saves.
    void RequestSave(std::source_location caller = std::source_location::current());
    /// Ends when the save is made; while saving is not allowed, after one step.
    Routine RequestAndWaitForSave(std::source_location caller = std::source_location::current());
    bool IsSaveRequested() const { return saveRequested; }
    /// For sequences that must not be saved halfway. Requests wait meanwhile.
    void SetNoSaving(bool noSaving) { noSavingAllowed = noSaving; }
    bool NoSavingAllowed() const { return noSavingAllowed; }
    /// For a file of the save that could not be written, the profile's own or a component's: the player hears why,
    /// once until a save writes everything again.
    void ReportWriteFailure(const std::exception& failure);
    /// Wall-clock seconds that the last save took, files included: for measuring, never for gameplay.
    double LastSaveSeconds() const { return lastSaveSeconds; }

private:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void ReadProfile();
    /// What saves cut short by a kill left in the profile's folder.
    void RemoveHalfWritten(const Path& folder);
    void RestorePass();
    void SavePass();
    bool HeadsetCameOff();
    void SaveNow();
    /// Once: that the save read was an earlier one, or that part of it could not be read.
    void TellOfTheSaveRead();
    /// Reports what the action logs or throws as the component's failure at "saving" or "restoring".
    void Visit(Ref<SavableBehaviour> savable, std::string_view activity, const std::function<void()>& action);

    std::vector<Ref<SavableBehaviour>> toSave, toRestore;
    std::set<std::string> locationsThatRequestedSave;
    double lastSaveTime = 0.0;         ///< game seconds
    double totalPlayTimeOffset = 0.0;  ///< seconds played before this run's clock began
    double lastSaveSeconds = 0.0;
    bool headsetOnPrevious = false;
    bool saveRequested = false;
    bool noSavingAllowed = false;
    /// A file of the running save could not be written.
    bool writeFailed = false;
    /// The player has heard of a failed save since the last that succeeded.
    bool failureTold = false;
    bool decodeFailureTold = false;
    /// What the player is to hear of the save that was read, once the game is there to show it.
    std::optional<std::string> pendingNotice;
};

}
