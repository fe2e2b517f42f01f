#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

class YieldMarker;

struct SerializedRunningCoroutine {
    bool IsCheckpoint = false;
    /// JSON.
    std::string Data;

    static void Describe(TypeInfo<SerializedRunningCoroutine>& type);
};

/// One routine that a CoroutineBehaviour started, with those nested in it.
class RunningCoroutine {
public:
    struct MetaData {
        /// Of the RunCoroutine call; none after a restore.
        std::optional<std::source_location> Caller;
        bool SavingEnabled = false;
        bool WaitingForFixedUpdate = false;
        bool WaitingForUpdate = false;
    };

    const Routine Enumerator;
    MetaData Meta;

    RunningCoroutine(const Component& runner, Routine routine, MetaData meta)
        : Enumerator(std::move(routine)), Meta(meta), runner(runner) {}

    /// The one whose step is executing. Null outside any, and for the rest of a step that started another routine.
    static const RunningCoroutine* CurrentlyExecuting();
    /// For the wrapper of a scripted sequence, that of the routine inside it.
    static std::string DebugName(const Routine& routine);

    /// Runs to the next pause. True when it ended, or threw, which is logged.
    bool RunUntilPaused(bool inUpdatePhase);
    /// Even a step under way goes no further than its next co_await.
    void Halt() { halted = true; }

    bool IsInCheckpointRegion() const { return latestCheckpoint.has_value(); }
    /// Inside a checkpoint region, as it stood at the checkpoint.
    SerializedRunningCoroutine Serialize() const;
    /// Null when the routine's class is gone.
    static std::shared_ptr<RunningCoroutine> Load(const Component& runner, const SerializedRunningCoroutine& saved);

    /// Innermost first.
    std::string GetCoroutineStackTrace() const;
    void LogErrorAtYield(std::string_view message) const;

private:
    struct OpenCheckpoint {
        SerializedRunningCoroutine Snapshot;
        Routine Opener;
    };

    bool Advance(const Routine& routine);
    bool IsWaiting(const Routine& routine);
    void Heed(YieldMarker& marker, const Routine& routine);
    bool OpenedRegion(const Routine& routine) const { return latestCheckpoint && latestCheckpoint->Opener == routine; }
    SerializedRunningCoroutine Capture(bool isCheckpoint) const;
    /// From the outermost routine inwards.
    std::vector<Routine> Chain() const;

    const Component& runner;
    std::optional<OpenCheckpoint> latestCheckpoint;
    bool isUpdatePhase = false;
    bool halted = false;
};

}
