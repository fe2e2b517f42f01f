#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Routine.h"

namespace vessen::inline core {

/// A routine that can be saved while it runs: its state is its declared fields and the name of its pause.
/// A derived class is registered, can be made without arguments, and begins its Describe with Extends<SavableRoutine>.
class SavableRoutine : public RoutineBody {
public:
    static constexpr std::string_view StartStateGuid = "not_yet_run";

    static void Describe(TypeInfo<SavableRoutine>&) {}

    bool Step() final;
    int ResumeState() const final { return state; }
    /// The name it is registered under.
    std::string Name() const final;
    /// Of its latest pause in this run.
    const std::source_location& Location() const { return location; }

    /// Saves hold a pause's name, so its number may change. These give none for an unknown one.
    std::optional<std::string_view> GetGuid(int pause) const;
    std::optional<int> GetState(std::string_view guid) const;

protected:
    /// Enumerators<Pause>() of an enumeration whose members are positive.
    virtual std::span<const Enumerator> Pauses() const = 0;
    /// Goes on from a pause, or from NotStarted. Returning without a call of PauseAt ends the routine.
    virtual void Resume(int from) = 0;
    void PauseAt(int pause, Yield awaited, std::source_location at = std::source_location::current());

private:
    friend class EnumeratorState;

    std::source_location location;
    int state = NotStarted;
};

template <std::derived_from<SavableRoutine> T, class... Arguments>
Routine MakeRoutine(Arguments&&... arguments) {
    return Routine(std::make_shared<T>(std::forward<Arguments>(arguments)...));
}

}
