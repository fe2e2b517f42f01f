/*
 * Drives one routine and those nested in it from pause to pause, and takes the snapshots that
 * saves are made from. RunUntilPaused calls Advance, which asks IsWaiting about the awaited value
 * before every step but a routine's first; for a nested routine IsWaiting calls Advance in turn.
 * Markers never pause a routine: Heed acts on them, and the step goes on. While a checkpoint
 * region is open, Serialize gives the stored snapshot instead of the present state. The runner
 * must drop a routine once RunUntilPaused returns true.
 */
#include "core/coroutines/RunningCoroutine.h"

#include "core/coroutines/EnumeratorState.h"
#include "core/coroutines/YieldMarkers.h"
#include "core/serialization/ErrorWatch.h"
#include "core/serialization/IdentityArchives.h"

#include <ranges>

namespace vessen::inline core {
namespace {

struct Execution {
    const RunningCoroutine* Current = nullptr;
};

Routine NestedIn(const Routine& routine) {
    const auto* nested = std::get_if<Routine>(&routine->Current());
    return nested ? *nested : Routine();
}

std::string WhereItWaits(const RoutineBody& body) {
    const auto* coroutine = dynamic_cast<const CoroutineBody*>(&body);
    const auto* savable = dynamic_cast<const SavableRoutine*>(&body);
    const std::source_location at = coroutine ? coroutine->Location()
                                    : savable ? savable->Location()
                                              : std::source_location();
    if (body.ResumeState() == RoutineBody::Ended || at.line() == 0)
        return "(Unknown)";
    return fmt::format("{}:{}", at.file_name(), at.line());
}

}

void SerializedRunningCoroutine::Describe(TypeInfo<SerializedRunningCoroutine>& type) {
    type.Field("IsCheckpoint", &SerializedRunningCoroutine::IsCheckpoint)
        .Field("Data", &SerializedRunningCoroutine::Data);
}

const RunningCoroutine* RunningCoroutine::CurrentlyExecuting() {
    return Service<Execution>().Current;
}

std::string RunningCoroutine::DebugName(const Routine& routine) {
    const std::string name = routine ? routine->Name() : "null";
    const Routine wrapped = name.find("Flow.Wrapper") != name.npos ? NestedIn(routine) : Routine();
    // A wrapper that awaits no routine at the moment goes by its own name.
    return wrapped ? wrapped->Name() : name;
}

bool RunningCoroutine::RunUntilPaused(bool inUpdatePhase) {
    isUpdatePhase = inUpdatePhase;
    Service<Execution>().Current = this;
    // Stays true if Advance throws, so that the runner drops the failed routine instead of
    // stepping it again.
    bool ended = true;
    try {
        ended = Advance(Enumerator);
    } catch (const std::exception& error) {
        Log::Error("[{}] threw {}: {} \n\nCoroutine Stack: \n{}\nCaught by CoroutineBehaviour:", DebugName(Enumerator),
                   ShortTypeName(typeid(error)), error.what(), GetCoroutineStackTrace());
    }
    Service<Execution>().Current = nullptr;
    return ended;
}

// True once the routine has ended, false while it waits or when it was stopped. One call may take
// many steps, for the loop goes on until something really waits.
bool RunningCoroutine::Advance(const Routine& routine) {
    const auto isStopped = [this] { return halted || !runner.IsAlive(); };
    // The runner may be destroyed by the routine's own step, so this is asked anew before each
    // one.
    do {
        // Asking may run a nested routine, which may halt this one.
        if (isStopped() || (routine->ResumeState() > RoutineBody::NotStarted && IsWaiting(routine)) || isStopped())
            return false;
    } while (routine->Step());
    // A region does not outlive the routine that opened it. Otherwise saves would go on giving its
    // old snapshot while the outer routines moved on.
    if (OpenedRegion(routine))
        latestCheckpoint.reset();
    return true;
}

// Asking changes state, so it must happen just once for each turn of Advance. The waiting flags
// are shared by the whole chain, which works because only the innermost routine awaits a step or
// frame.
bool RunningCoroutine::IsWaiting(const Routine& routine) {
    const Yield& awaited = routine->Current();
    // The first question sets the flag and waits; the next, on a later pass, clears it and lets
    // the routine go on.
    if (std::holds_alternative<WaitForFixedUpdate>(awaited))
        return Meta.WaitingForFixedUpdate = !Meta.WaitingForFixedUpdate;
    // Fixed steps find the flag set but the phase wrong, so they keep waiting. Only a late update
    // after the first question clears it.
    if (std::holds_alternative<WaitForNextFrame>(awaited))
        return Meta.WaitingForUpdate = !(Meta.WaitingForUpdate && isUpdatePhase);
    // When the nested routine ends, the outer one continues within the same call.
    if (const Routine nested = NestedIn(routine))
        return !Advance(nested);

    const auto* instruction = std::get_if<std::shared_ptr<YieldInstruction>>(&awaited);
    if (YieldMarker* marker = YieldMarker::In(awaited))
        Heed(*marker, routine);
    else if (instruction && *instruction)
        return (*instruction)->KeepWaiting();
    else
        LogErrorAtYield(fmt::format("Encountered unexpected yield return value [{}] from coroutine [{}]. Skipping.",
                                    std::holds_alternative<WaitForSeconds>(awaited) ? "WaitForSeconds" : "null",
                                    routine->Name()));
    return false;
}

void RunningCoroutine::Heed(YieldMarker& marker, const Routine& routine) {
    if (marker.Meaning == YieldMarker::Kind::LogStackTrace)
        return Log::Info("Log stack trace for [{}] running on [{}]: \n{}", routine->Name(), runner.ToString(),
                         GetCoroutineStackTrace());
    if (!Meta.SavingEnabled)
        return;
    if (marker.Meaning == YieldMarker::Kind::Checkpoint) {
        // With a region open, only its opener may move the checkpoint forward; with none open,
        // only an unused marker opens one.
        if (latestCheckpoint ? OpenedRegion(routine) : !marker.Used) {
            // Set before the capture, so that the snapshot holds the marker as used.
            marker.Used = true;
            latestCheckpoint = {Capture(true), routine};
        }
    } else if (!latestCheckpoint) {
        // An end marker met in a routine other than the opener is ignored while the region is
        // open.
        LogErrorAtYield("Found EndCheckpointRegion(), but no checkpoint region was open.");
    } else if (OpenedRegion(routine)) {
        latestCheckpoint.reset();
    }
}

SerializedRunningCoroutine RunningCoroutine::Capture(bool isCheckpoint) const {
    const ErrorWatch watch;
    ReflectionWriter writer;
    Value data;
    // Starts at the outermost routine even when a nested one reached the checkpoint, so the whole
    // chain is restored together.
    data.Set("Routine", EnumeratorState::Save(Enumerator, writer));
    data.Set("WaitingForFixedUpdate", Meta.WaitingForFixedUpdate);
    // Errors logged during writing do not stop it; this adds where the routine stood, and the
    // snapshot is still returned.
    if (watch.SawError())
        LogErrorAtYield(fmt::format("Exception while serializing coroutine{}", isCheckpoint ? " checkpoint" : ""));
    return {isCheckpoint, data.ToJson()};
}

SerializedRunningCoroutine RunningCoroutine::Serialize() const {
    return latestCheckpoint ? latestCheckpoint->Snapshot : Capture(false);
}

std::shared_ptr<RunningCoroutine> RunningCoroutine::Load(const Component& runner,
                                                         const SerializedRunningCoroutine& saved) {
    const Value data = Value::Parse(saved.Data);
    ReflectionReader reader;
    const Routine routine = EnumeratorState::Load(data.At("Routine"), reader);
    if (!routine)
        return nullptr;
    // Waits until the whole chain has been read, so that no hook sees a half-filled routine.
    reader.RunDecodingHooks();
    const MetaData meta{.SavingEnabled = true, .WaitingForFixedUpdate = data.At("WaitingForFixedUpdate").AsBool()};
    const auto running = std::make_shared<RunningCoroutine>(runner, routine, meta);
    // At a checkpoint the innermost routine is the one that awaited the marker, so it is the
    // opener again.
    if (saved.IsCheckpoint)
        running->latestCheckpoint = {saved, running->Chain().back()};
    return running;
}

std::vector<Routine> RunningCoroutine::Chain() const {
    std::vector<Routine> chain;
    // If A awaits B and B awaits C, this gives A, B, C and stops at C, which awaits no routine.
    for (Routine routine = Enumerator; routine; routine = NestedIn(routine))
        chain.push_back(routine);
    return chain;
}

std::string RunningCoroutine::GetCoroutineStackTrace() const {
    std::string trace;
    for (const std::vector<Routine> chain = Chain(); const Routine& routine : chain | std::views::reverse)
        trace += fmt::format("{}(..) (at {})\n", routine->Name(), WhereItWaits(*routine.Body()));
    if (Meta.Caller)
        trace += fmt::format("CoroutineBehaviour.RunCoroutine(..) (at {}:{})\n", Meta.Caller->file_name(),
                             Meta.Caller->line());
    return trace;
}

void RunningCoroutine::LogErrorAtYield(std::string_view message) const {
    Log::Error("[{}] threw [{}] Coroutine Stack:\n{}", DebugName(Enumerator), message, GetCoroutineStackTrace());
}

}
