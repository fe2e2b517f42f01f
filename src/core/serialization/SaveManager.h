#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "engine/scene/Scene.h"

#include "engine/system/WriteQueue.h"

#include <deque>
#include <optional>
#include <set>
#include <string>

namespace vessen::inline core {

/// Restores and saves the profile's savable components, each in its own timeslot before a fixed step's gameplay.
/// It saves when asked, when the application is paused and when the headset comes off; never on quitting.
/// A save gathers its values in its step and writes its files beside the frames, in the order they were queued: the
/// savables' own files, then the profile's. Its outcome is taken a fixed number of steps later, waiting there only for
/// a late write, so that gameplay learns of it at the same step on any machine. A quit waits for the writes.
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
    /// Ends when the save has gathered its values; while saving is not allowed, after one step.
    Routine RequestAndWaitForSave(std::source_location caller = std::source_location::current());
    /// The same, but ends when the save's files are written and its outcome taken: for what must know it, as a ride
    /// that would leave clones nowhere else, or a return to the menu.
    Routine RequestAndWaitForWrittenSave(std::source_location caller = std::source_location::current());
    /// While a savable saves: a file of its own, written before the profile's. The outcome, null or the failure,
    /// comes on the main thread when the save's outcome is taken.
    using WriteOutcome = std::function<void(const std::exception* failure)>;
    void QueueWrite(std::function<void()> write, WriteOutcome outcome);
    /// Fixed steps from a save's gathering to the taking of its outcome: time enough for its files on a slow disk.
    static constexpr double WriteAllowanceSeconds = 0.25;
    bool IsSaveRequested() const { return saveRequested; }
    /// For sequences that must not be saved halfway. Requests wait meanwhile.
    void SetNoSaving(bool noSaving) { noSavingAllowed = noSaving; }
    bool NoSavingAllowed() const { return noSavingAllowed; }
    /// For a file of the save that could not be written, the profile's own or a component's: the player hears why,
    /// once until a save writes everything again.
    void ReportWriteFailure(const std::exception& failure);
    /// Why a file of the last save whose outcome was taken could not be written, in plain words; none when all were.
    std::optional<std::string> LastSaveFailure() const;
    /// Wall-clock seconds that the last save took, files included: for measuring, never for gameplay.
    double LastSaveSeconds() const { return lastSaveSeconds; }
    /// Wall-clock seconds that the last save took in its step, gathering its values: for measuring.
    double LastGatherSeconds() const { return lastGatherSeconds; }

private:
    /// A save whose files are being written.
    struct Writing {
        int64_t DueStep;
        std::chrono::steady_clock::time_point Began;
        /// The files' writes as they are queued, run together once the save has gathered its values.
        std::vector<std::function<void()>> Writes;
        std::vector<WriteOutcome> Outcomes;
        std::optional<WriteQueue::Ticket> Written;
        /// Each write's failure, or null, as the writing left it.
        std::shared_ptr<std::vector<std::exception_ptr>> Failures;
        /// When the last write ended, for measuring.
        std::shared_ptr<std::chrono::steady_clock::time_point> Ended;
    };

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void ReadProfile();
    /// What saves cut short by a kill left in the profile's folder.
    void RemoveHalfWritten(const Path& folder);
    void RestorePass();
    void SavePass();
    bool HeadsetCameOff();
    void SaveNow();
    /// Hands the save's writes to the queue, as one batch of files.
    void WriteGathered(Writing& save);
    /// The outcomes of the saves that are due, or of all.
    void TakeOutcomes(bool all);
    /// Writes whose outcomes the next step takes and that are still running hold the steps back, while frames go on,
    /// so that the step that takes them never stalls its frame and comes at the same count on any machine.
    void HoldStepsForLateWrites() const;
    /// Before any save has written over them: when values of the save read failed to decode, and its previous
    /// generation can be read, the game starts again from that. Answers whether it does.
    bool FallBackToPrevious();
    /// Once: that the save read was an earlier one, or that part of it could not be read.
    void TellOfTheSaveRead();
    /// Reports what the action logs or throws as the component's failure at "saving" or "restoring".
    void Visit(Ref<SavableBehaviour> savable, std::string_view activity, const std::function<void()>& action);

    std::vector<Ref<SavableBehaviour>> toSave, toRestore;
    std::set<std::string> locationsThatRequestedSave;
    double lastSaveTime = 0.0;         ///< game seconds
    double totalPlayTimeOffset = 0.0;  ///< seconds played before this run's clock began
    double lastSaveSeconds = 0.0, lastGatherSeconds = 0.0;
    std::deque<Writing> writing;
    /// Saves gathered, and those whose outcome has been taken.
    int64_t savesMade = 0, savesTaken = 0;
    bool headsetOnPrevious = false;
    bool saveRequested = false;
    bool noSavingAllowed = false;
    /// A save is gathering its values: what is queued now is one of its files.
    bool gathering = false;
    /// Why a file of the running save could not be written.
    std::optional<std::string> writeFailure;
    /// The player has heard of a failed save since the last that succeeded.
    bool failureTold = false;
    bool decodeFailureTold = false;
    /// The game is starting again from the previous save: this manager saves nothing more.
    bool fallingBack = false;
    /// What the player is to hear of the save that was read, once the game is there to show it: from this step on.
    std::optional<std::string> pendingNotice;
    std::optional<int64_t> tellStep;
};

}
