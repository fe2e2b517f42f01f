/*
 * Carries component state between the running game and the profile. Awake reads the profile and
 * schedules two systems: RestorePass empties toRestore, and SavePass takes the outcomes that are
 * due, holds steps back for late writes and then may start a save. SaveNow gathers values into the
 * newest entry of writing, WriteGathered hands that entry's files to the write queue, and
 * TakeOutcomes reports the results some steps later, oldest save first. Savables are called
 * through Visit, which sets the component that SaveState builds its keys from.
 */
#include "core/serialization/SaveManager.h"

#include "core/coroutines/WaitUtils.h"
#include "core/harness/GameHarness.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/harness/XRSystem.h"
#include "core/hud/PlayerNotice.h"
#include "core/loading/SceneLoadingManager.h"
#include "core/serialization/ErrorWatch.h"
#include "core/serialization/IdentityManager.h"
#include "engine/reflect/Guard.h"

#include <chrono>
#include <cmath>

namespace vessen::inline core {

VESSEN_REGISTER(SaveManager);

void SaveManager::Describe(TypeInfo<SaveManager>& type) {
    type.ExecutionOrder(-20000).ExecuteAfter<IdentityManager>();
}

void SaveManager::RegisterForSaveAndRestore(Ref<SavableBehaviour> savable) {
    toSave.push_back(savable);
    toRestore.push_back(savable);
}

// May be called from within a pass: RestorePass and SaveNow walk a list of their own, so erasing
// here cannot disturb their loops.
void SaveManager::Unregister(Ref<SavableBehaviour> savable) {
    std::erase(toSave, savable);
    std::erase(toRestore, savable);
}

void SaveManager::RequestSave(std::source_location caller) {
    saveRequested = true;
    locationsThatRequestedSave.insert(fmt::format("{}:{}", caller.file_name(), caller.line()));
}

Routine SaveManager::RequestAndWaitForSave(std::source_location caller) {
    RequestSave(caller);
    // A request made while saving is barred stays pending but is not waited for, or a sequence
    // that bars saving and then awaits a save would never end.
    if (noSavingAllowed)
        co_await WaitForFixedUpdate();
    else
        co_await WaitUtils::WaitUntilFixed([self = Ref(this)] { return !self || !self->saveRequested; });
}

Routine SaveManager::RequestAndWaitForWrittenSave(std::source_location caller) {
    // With four saves made, wanted is five. If savesMade is still four after the first wait,
    // saving was barred and there is no write to wait for; otherwise the wait ends once savesTaken
    // reaches five.
    const int64_t wanted = savesMade + 1;
    co_await RequestAndWaitForSave(caller);
    if (savesMade >= wanted)
        co_await WaitUtils::WaitUntilFixed([self = Ref(this), wanted] { return !self || self->savesTaken >= wanted; });
}

void SaveManager::QueueWrite(std::function<void()> write, WriteOutcome outcome) {
    if (!gathering) {
        // Outside a save, as on quitting: at once, as on quitting, yet after the writes before it, which may be of the
        // same file.
        try {
            WriteQueue::Add(std::move(write)).Take();
        } catch (const std::exception& failure) {
            outcome(&failure);
            return;
        }
        outcome(nullptr);
        return;
    }
    // SaveNow pushed this entry before it set gathering. Writes and Outcomes grow together, as one
    // index later pairs a write, its failure and its outcome.
    Writing& save = writing.back();
    save.Writes.push_back(std::move(write));
    save.Outcomes.push_back(std::move(outcome));
}

void SaveManager::WriteGathered(Writing& save) {
    // Sized before the writes are moved away. The task shares ownership of Failures and Ended, so
    // it does not depend on where the entry lies in the deque.
    save.Failures = std::make_shared<std::vector<std::exception_ptr>>(save.Writes.size());
    save.Written = WriteQueue::Add([writes = std::move(save.Writes), failures = save.Failures, ended = save.Ended] {
        // The files of one save are put in place together, each folder synced once for them all.
        Files::Batch batch;
        for (size_t write = 0; write < writes.size(); ++write) {
            batch.Attribute(write);
            // A write that throws fills only its own slot, and the rest still run.
            try {
                writes[write]();
            } catch (const std::exception&) {
                (*failures)[write] = std::current_exception();
            }
        }
        // A failure at commit is noted only where the write itself had not failed, so the first
        // cause is the one reported.
        for (auto& [write, failure] : batch.Commit())
            if (!(*failures)[write])
                (*failures)[write] = failure;
        *ended = std::chrono::steady_clock::now();
    });
}

void SaveManager::Awake() {
    using enum SystemExecutionTimeslot;
    VessenSystemScheduler::ScheduleSystem(this, RestoreGameState, [this] { RestorePass(); }, {.RunIfDisabled = true});
    VessenSystemScheduler::ScheduleSystem(this, SaveGameState, [this] { SavePass(); }, {.RunIfDisabled = true});
    Guard(this, "reading the profile", [this] { ReadProfile(); });
    // With 3600 seconds stored and the clock at 12, the offset is 3588; a save at clock 72 then
    // stores 3660.
    totalPlayTimeOffset = CurrentSaveState.GetGlobal<float>(SaveKeyTotalPlayTime).value_or(0.0f) - Time::Now();
}

void SaveManager::OnDestroy() {
    // A queued write of the save state holds a pointer to CurrentSaveState, so the queue must run
    // empty before this manager goes.
    WriteQueue::Drain();
}

void SaveManager::ReadProfile() {
    const std::string file = SaveState::GetSaveFilePath();
    // Writes still running are this game's own, not what a kill left.
    WriteQueue::Drain();
    RemoveHalfWritten(SaveState::GetSaveFilePath().parent_path());
    if (CurrentSaveState.ReadFromProfile())
        Log::Info("(SaveManager) Loaded Save State from the profile: {}", file);
    if (const auto& restored = CurrentSaveState.RestoredFrom())
        pendingNotice = fmt::format("Your last save could not be read, so the game goes on from the one before it, "
                                    "of {}. The damaged file is kept in the save folder.",
                                    SaveState::DescribeTime(*restored));
    else
        Log::Info("(SaveManager) New game. Restore phase initiated but there is no saved state in the selected "
                  "profile: [{}].",
                  file);
}

void SaveManager::ReportWriteFailure(const std::exception& failure) {
    // The reason is updated at each failure, while the notice stays silent until TakeOutcomes
    // clears failureTold after a save without a reported one.
    writeFailure = Files::PlainReason(failure);
    if (!std::exchange(failureTold, true))
        PlayerNotice::Show(fmt::format("Your game could not be saved: {}. Nothing is lost while you play on, and the "
                                       "game tries again at the next save.",
                                       *writeFailure));
}

std::optional<std::string> SaveManager::LastSaveFailure() const {
    return writeFailure;
}

bool SaveManager::FallBackToPrevious() {
    if (fallingBack)
        return true;
    // Only the whole game can start again, and only the game's own main scene does.
    if (savesMade > 0 || CurrentSaveState.DecodeFailures() == 0 || !SceneLoadingManager::MainScene())
        return false;
    Guard(this, "falling back to the previous save", [this] { fallingBack = CurrentSaveState.GiveWayToPrevious(); });
    if (!fallingBack)
        return false;
    // Bars saves during the restart. Should SetNoSaving lift this, SavePass still asks this
    // method, which now answers true at once.
    noSavingAllowed = true;
    Log::Info("(SaveManager) Starting again from the previous save.");
    if (!SceneLoadingManager::ReloadingProfileInstance())
        GameHarness::Instance()->StartCoroutine(SceneLoadingManager::ReloadProfileInstance());
    return true;
}

void SaveManager::TellOfTheSaveRead() {
    // This text replaces a pending notice about an earlier save, so the player hears one message,
    // and the exchange below shows it a single time.
    if (CurrentSaveState.DecodeFailures() > 0 && !std::exchange(decodeFailureTold, true))
        pendingNotice = "Part of your save could not be read, and that part starts afresh. The save as it was is kept "
                        "in the save folder.";
    if (pendingNotice)
        PlayerNotice::Show(*std::exchange(pendingNotice, {}));
}

void SaveManager::RemoveHalfWritten(const Path& folder) {
    std::error_code missing;
    // Only one game runs on a profile, and it has written nothing yet: a temporary file is one that a kill left.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, missing))
        if (entry.path().extension() == ".tmp" && entry.is_regular_file())
            Guard(this, "removing a half-written file", [&] {
                std::filesystem::remove(entry.path());
                Log::Info("(SaveManager) Removed the half-written [{}]", entry.path().string());
            });
}

void SaveManager::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    Log::Info("(SaveManager) Application Paused. Requesting Save.");
    RequestSave();
}

void SaveManager::Visit(Ref<SavableBehaviour> savable, std::string_view activity, const std::function<void()>& action) {
    const SavableBehaviour* component = savable.Get();
    if (!component)
        return;
    CurrentSaveState.CurrentSavable = savable;
    const ErrorWatch watch;
    if (!Guard(component, activity, action))
        Log::Error("Encountered exception when {} object [{}]", activity, component->ToString());
    else if (watch.SawError())
        Log::Error("Encountered error when {} object [{}]", activity, component->ToString());
}

void SaveManager::RestorePass() {
    constexpr int MostPasses = 50;
    if (toRestore.empty()) {
        // With nothing to restore, no player is to be placed first.
        if (pendingNotice && !tellStep)
            TellOfTheSaveRead();
        return;
    }
    // What one pass spawns or wakes is restored by the next.
    for (int pass = 1; pass <= MostPasses && !toRestore.empty(); ++pass) {
        Log::Info("(SaveManager) Starting restore for [{}] objects. Pass {}.", toRestore.size(), pass);
        // Taking the list out first lets components woken by a Restore register for the next pass
        // without disturbing this loop.
        for (const Ref<SavableBehaviour>& savable : std::exchange(toRestore, {})) {
            Visit(savable, "restoring", [&] {
                if (IdentityManager::VerboseLogs)
                    Log::Info("(SaveManager) Restoring [{}]", savable->ToString());
                savable->Setup(CurrentSaveState);
                if (savable->SavableEnabled)
                    savable->Restore(CurrentSaveState);
            });
        }
    }
    if (!toRestore.empty())
        Log::Error("Detected infinite loop in object restore phase.");
    // Saving those that were never restored would replace their stored values with defaults.
    for (const Ref<SavableBehaviour>& unrestored : std::exchange(toRestore, {}))
        Unregister(unrestored);
    Log::Info("(SaveManager) Finished restoring game state.");
    // In the next step, once the restored player's head has been placed, so that the notice is where they look.
    if (!FallBackToPrevious())
        tellStep = Time::FixedStepCount() + 1;
}

bool SaveManager::HeadsetCameOff() {
    constexpr double LeastGap = 3.0;  // seconds since the last save
    // Compares with the previous step, so each removal is noticed once; one within three seconds
    // of a save is passed over and not retried later.
    const bool wasOn = std::exchange(headsetOnPrevious, XRSystem::IsUserPresent());
    return wasOn && !headsetOnPrevious && Time::Now() - lastSaveTime > LeastGap;
}

void SaveManager::SavePass() {
    constexpr int StressInterval = 60;  // fixed steps
    const bool stress =
        VessenCoreSettings::Get().StressTestSaving && GameHarness::FixedFrameCount() % StressInterval == 0;
    TakeOutcomes(false);
    HoldStepsForLateWrites();
    if (tellStep && Time::FixedStepCount() >= *tellStep) {
        tellStep.reset();
        TellOfTheSaveRead();
    }
    // Called on every pass, outside the condition below, since skipping it would leave
    // headsetOnPrevious stale. A removal while saving is barred is not remembered.
    const bool cameOff = HeadsetCameOff();
    // FallBackToPrevious stands last because it can start a reload. It is asked only when a save
    // is about to happen, and so also catches values that failed to decode after the restore pass.
    if (!noSavingAllowed && (stress || cameOff || saveRequested) && !FallBackToPrevious())
        SaveNow();
}

void SaveManager::SaveNow() {
    const auto start = std::chrono::steady_clock::now();
    // Cleared before gathering, so a request made by a savable's Save leads to another save
    // instead of being lost.
    saveRequested = false;
    Log::Info("(SaveManager) Saving the game. There are [{}] ISavable objects to save.\nSave requested by [{}]",
              toSave.size(), fmt::join(locationsThatRequestedSave, "\n"));
    locationsThatRequestedSave.clear();
    lastSaveTime = Time::Now();
    TellOfTheSaveRead();

    // At a step of 0.02 seconds, 0.25 / 0.02 is 12.5, rounded up to 13: a save gathered at step
    // 100 is due at 113.
    const auto steps = static_cast<int64_t>(std::ceil(WriteAllowanceSeconds / Time::FixedDeltaTime()));
    writing.push_back({.DueStep = Time::FixedStepCount() + steps,
                       .Began = start,
                       .Ended = std::make_shared<std::chrono::steady_clock::time_point>(start)});
    ++savesMade;
    gathering = true;
    // A copy, since a Save may register or remove components.
    for (const Ref<SavableBehaviour>& savable : std::vector(toSave)) {
        Visit(savable, "saving", [&] {
            CurrentSaveState.Put("__name", savable->Name());
            savable->Save(CurrentSaveState);
        });
    }
    // PrepareWrite copies the entries, so everything the file is to hold must be put before it is
    // called.
    CurrentSaveState.PutGlobal(SaveKeyTotalPlayTime, static_cast<float>(totalPlayTimeOffset + Time::Now()));
    const auto kept = std::make_shared<std::string>();
    const auto written = [self = Ref(this), kept](const std::exception* failure) {
        if (failure) {
            Log::Error("(SaveManager) The save state could not be written: {}", failure->what());
            if (self)
                self->ReportWriteFailure(*failure);
            return;
        }
        if (!kept->empty())
            Log::Error("{}", *kept);
        Log::Info("Wrote save state to [{}]", SaveState::GetSaveFilePath().string());
    };
    // PrepareWrite throws here when the profile has no folder; the failure is then reported at
    // once, while the savables' own files are still written.
    try {
        QueueWrite([write = CurrentSaveState.PrepareWrite(), kept] { *kept = write(); }, written);
    } catch (const std::exception& failure) {
        written(&failure);
    }
    gathering = false;
    WriteGathered(writing.back());
    lastGatherSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SaveManager::HoldStepsForLateWrites() const {
    std::vector<WriteQueue::Ticket> late;
    // At step 112 this picks a save due at 113 whose files are still being written.
    for (const Writing& save : writing)
        if (save.DueStep <= Time::FixedStepCount() + 1 && save.Written && !save.Written->Done())
            late.push_back(*save.Written);
    if (const Ref<GameHarness> harness = GameHarness::Instance(); harness && !late.empty())
        harness->PauseFixedUpdateUntil(
            [late] {
                return std::ranges::all_of(late, [](const WriteQueue::Ticket& ticket) { return ticket.Done(); });
            },
            PauseLimit::None);
}

void SaveManager::TakeOutcomes(bool all) {
    while (!writing.empty() && (all || writing.front().DueStep <= Time::FixedStepCount())) {
        // Taken out of the deque before any outcome runs, so an outcome that reaches back into
        // this manager finds only saves still untaken.
        const Writing save = std::move(writing.front());
        writing.pop_front();
        // Cleared for this save; an outcome that calls ReportWriteFailure sets it again, which
        // decides below whether failureTold may be reset.
        writeFailure.reset();
        // Must come before Failures and Ended are read, as the writing task fills both.
        if (save.Written)
            save.Written->Take();
        for (size_t write = 0; write < save.Outcomes.size(); ++write) {
            const std::exception_ptr failure = save.Failures ? save.Failures->at(write) : nullptr;
            const WriteOutcome& outcome = save.Outcomes[write];
            Guard(this, "taking a write's outcome", [&] {
                if (!failure)
                    return outcome(nullptr);
                // Rethrowing turns the stored pointer into the exception an outcome expects. An
                // outcome must not keep its address beyond the call.
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    outcome(&error);
                }
            });
        }
        if (!writeFailure)
            failureTold = false;
        lastSaveSeconds = std::chrono::duration<double>(*save.Ended - save.Began).count();
        // Counted after the outcomes, so a routine waiting for a written save finds
        // LastSaveFailure already settled.
        ++savesTaken;
        Log::Info("(SaveManager) Finished saving the game.");
    }
}

}
