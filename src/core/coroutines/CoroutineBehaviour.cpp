/*
 * Keeps the list of routines that a component runs, and steps them from its fixed and late
 * updates. A new routine runs to its first pause at once and joins the list only if it has not
 * ended by then. Stepping, halting and restoring all take routines out through Remove, which keeps
 * the shared index next right while a pass is under way. Saving writes the listed routines in
 * order, and restoring empties the list before it loads the saved ones.
 */
#include "core/coroutines/CoroutineBehaviour.h"

#include "core/coroutines/RunningCoroutine.h"
#include "core/coroutines/SavableRoutine.h"
#include "engine/scene/Scene.h"

namespace vessen::inline core {
namespace {

constexpr std::string_view SavedRoutinesKey = "__coroutines";
constexpr auto SavedRoutinesStrategy = SaveState::SerializationStrategy::ReflectionJson;

}

VESSEN_REGISTER(GlobalCoroutineRunner);

bool StoppableCoroutine::IsRunning() const {
    return Runner && Runner->IsRunning(Coroutine);
}

void StoppableCoroutine::Dispose() const {
    if (IsRunning())
        Runner->HaltCoroutine(Coroutine);
}

CoroutineBehaviour::CoroutineBehaviour(Settings settings) : saveCoroutines(settings == Settings::SaveCoroutines) {
    // Both SaveCoroutines and SavableOnly keep the identity and the component's own saving; they
    // differ only in saveCoroutines.
    IdentityEnabled = SavableEnabled = settings != Settings::NoSaving;
}

StoppableCoroutine CoroutineBehaviour::RunCoroutine(Routine routine, std::source_location caller) {
    return Run(std::move(routine), saveCoroutines, caller);
}

StoppableCoroutine CoroutineBehaviour::RunUnsavedCoroutine(Routine routine, std::source_location caller) {
    return Run(std::move(routine), false, caller);
}

StoppableCoroutine CoroutineBehaviour::Run(Routine routine, bool saved, std::source_location caller) {
    if (!routine)
        throw Error("[{}] cannot run an empty routine.", ToString());
    // Tested before the first step, so a refused routine has had no effect. EnumeratorState can
    // write nothing but a SavableRoutine.
    if (saved && !dynamic_cast<const SavableRoutine*>(routine.Body().get())) {
        Log::Error("The run coroutine contains lambdas that capture local variables. This is not compatible with "
                   "saveCoroutines=true. In Coroutine [{}]",
                   routine->Name());
        return {};
    }
    if (IsRunning(routine)) {
        Log::Error("The coroutine instance [{}] has already been added to the coroutine runner [{}]!", routine->Name(),
                   ToString());
        // The handle still works, for it names the routine that is already in the list.
        return {this, routine};
    }
    if (routine->ResumeState() != RoutineBody::NotStarted) {
        Log::Error("The coroutine has already been started. Cannot add [{}] to the runner because it has already been "
                   "stepped.",
                   routine->Name());
        return {};
    }
    const auto started = std::make_shared<RunningCoroutine>(*this, routine, RunningCoroutine::MetaData{caller, saved});
    // A routine that ends in its first run is never listed, so its handle reports at once that it
    // is not running.
    if (!started->RunUntilPaused(false))
        running.push_back(started);
    return {this, routine};
}

void CoroutineBehaviour::HaltCoroutine(const Routine& routine) {
    if (!Remove(routine))
        Log::Error("Coroutine [{}] is not running under object [{}].", RunningCoroutine::DebugName(routine),
                   ToString());
}

bool CoroutineBehaviour::IsRunning(const Routine& routine) const {
    return std::ranges::count(running, routine, &RunningCoroutine::Enumerator) > 0;
}

bool CoroutineBehaviour::IsRunningInOurCoroutineRunner() {
    return RunningCoroutine::CurrentlyExecuting() != nullptr;
}

bool CoroutineBehaviour::Remove(const Routine& routine) {
    // Routines match by instance, so two started from the same function are told apart.
    const auto found = std::ranges::find(running, routine, &RunningCoroutine::Enumerator);
    if (found == running.end())
        return false;
    // Freed only once the list is in order again, since its locals' destructors may come back here.
    const std::shared_ptr<RunningCoroutine> removed = *found;
    // Erasing alone would not stop a step under way, because StepAll still holds the routine. The
    // flag makes Advance return at its next test.
    removed->Halt();
    // With A, B, C, D listed and C being stepped, next is 3. Removing B shifts D to index 2, so
    // next must drop to 2 or D would miss this pass.
    if (static_cast<size_t>(found - running.begin()) < next)
        --next;
    running.erase(found);
    return true;
}

void CoroutineBehaviour::StepAll(bool updatePhase) {
    // The size is read again on each turn, so a routine started during the pass is stepped in the
    // same pass.
    for (next = 0; next < running.size();) {
        // Held here, since it may halt itself.
        const std::shared_ptr<RunningCoroutine> routine = running[next++];
        // Remove is used rather than HaltCoroutine because a routine may halt itself and then end
        // in the same step. It is then already off the list, which is no error.
        if ((!updatePhase || routine->Meta.WaitingForUpdate) && routine->RunUntilPaused(updatePhase))
            Remove(routine->Enumerator);
    }
}

void CoroutineBehaviour::Save(SaveState& state) {
    if (!saveCoroutines)
        return;
    std::vector<SerializedRunningCoroutine> saved;
    for (const auto& routine : running)
        if (routine->Meta.SavingEnabled)
            saved.push_back(routine->Serialize());
    state.Put(SavedRoutinesKey, saved, SavedRoutinesStrategy);
}

void CoroutineBehaviour::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    if (saveCoroutines)
        RestoreCoroutines(state);
}

void CoroutineBehaviour::RestoreCoroutines(const SaveState& state) {
    std::vector<SerializedRunningCoroutine> all;
    state.GetInto(SavedRoutinesKey, all, SavedRoutinesStrategy);
    // Taken one by one with a fresh look at the list each time, since the destructors of a
    // routine's locals may change it.
    while (!running.empty())
        Remove(running.back()->Enumerator);
    for (const SerializedRunningCoroutine& saved : all) {
        try {
            if (const auto routine = RunningCoroutine::Load(*this, saved))
                running.push_back(routine);
            else
                Log::Warning("Couldn't restore coroutine. Its function was deleted or renamed. Skipping.");
        } catch (const std::exception& error) {
            constexpr size_t Shown = 10000;
            Log::Error("{} while restoring coroutine [Checkpoint={}]. Full coroutine JSON:\n{}",
                       ShortTypeName(typeid(error)), saved.IsCheckpoint ? "True" : "False",
                       saved.Data.substr(0, Shown));
            if (IsRunningTest())
                Log::Error("{}", error.what());
            // Ends the restore here: routines loaded so far stay listed, and the later ones are
            // not tried.
            throw;
        }
    }
}

bool CoroutineBehaviour::IsRunningTest() {
    return std::ranges::any_of(Scenes::All(), [](const Ref<Scene>& scene) {
        return scene->IsLoaded() && scene->Name().find("InitTestScene") != std::string::npos;
    });
}

Ref<GlobalCoroutineRunner> GlobalCoroutineRunner::Instance() {
    return FindCached<GlobalCoroutineRunner>();
}

}
