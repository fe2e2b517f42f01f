#pragma once

#include "core/coroutines/WaitUtils.h"
#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline core {

class CoroutineBehaviour;
class RunningCoroutine;

/// A started routine. Empty when its runner refused it.
struct StoppableCoroutine {
    Ref<CoroutineBehaviour> Runner;
    Routine Coroutine;

    explicit operator bool() const { return static_cast<bool>(Coroutine); }
    bool IsRunning() const;
    /// Halts it if it still runs.
    void Dispose() const;
};

/// A component that runs routines in its own fixed steps, so they replay exactly. They wait through WaitUtils.
/// An override of FixedUpdate or LateUpdate must call this class's.
class CoroutineBehaviour : public SavableBehaviour {
public:
    enum class Settings {
        /// Its running routines are saved too, so they must be SavableRoutines. Restoring replaces any it started
        /// before.
        SaveCoroutines,
        SavableOnly,
        /// No identity, and neither Save nor Restore is called.
        NoSaving
    };

    explicit CoroutineBehaviour(Settings settings = Settings::SavableOnly);
    static void Describe(TypeInfo<CoroutineBehaviour>& type) { type.Extends<SavableBehaviour>(); }

    /// Runs the routine to its first pause inside this call, then once a fixed step while this component is enabled.
    StoppableCoroutine RunCoroutine(Routine routine, std::source_location caller = std::source_location::current());
    /// The same for a routine that is left out of saves, whatever the settings.
    StoppableCoroutine RunUnsavedCoroutine(Routine routine,
                                           std::source_location caller = std::source_location::current());
    /// Drops it where it stands. Logs an error unless it runs here.
    void HaltCoroutine(const Routine& routine);
    bool IsRunning(const Routine& routine) const;
    /// In the order they were started.
    const std::vector<std::shared_ptr<RunningCoroutine>>& RunningCoroutines() const { return running; }
    static bool IsRunningInOurCoroutineRunner();
    /// Whether a test scene is loaded, in which a routine that cannot be restored reports its error in full.
    static bool IsRunningTest();

    /// On the engine's own runner, which follows frames and saves nothing.
    Routine StartCoroutineUnsafe(Routine routine) { return Component::StartCoroutine(std::move(routine)); }
    /// Use RunCoroutine and HaltCoroutine.
    Routine StartCoroutine(Routine) = delete;
    void StopCoroutine(const Routine&) = delete;

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

protected:
    void FixedUpdate() override { StepAll(false); }
    /// Resumes the routines that awaited WaitForNextFrame.
    void LateUpdate() override { StepAll(true); }

private:
    StoppableCoroutine Run(Routine routine, bool saved, std::source_location caller);
    void StepAll(bool updatePhase);
    bool Remove(const Routine& routine);
    void RestoreCoroutines(const SaveState& state);

    std::vector<std::shared_ptr<RunningCoroutine>> running;
    /// The pass under way steps this one next.
    size_t next = 0;
    const bool saveCoroutines;
};

/// A runner that saves its routines, for those that belong to no other component.
class GlobalCoroutineRunner final : public CoroutineBehaviour {
public:
    GlobalCoroutineRunner() : CoroutineBehaviour(Settings::SaveCoroutines) {}
    static Ref<GlobalCoroutineRunner> Instance();
};

}
