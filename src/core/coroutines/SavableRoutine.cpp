/*
 * Steps a routine that keeps its place as a pause number, and translates that number to and from
 * the name that saves hold, with StartStateGuid standing for NotStarted.
 */
#include "core/coroutines/SavableRoutine.h"

namespace vessen::inline core {

bool SavableRoutine::Step() {
    if (state == Ended)
        return false;
    current = {};
    // The state is Ended while Resume runs, so a Resume that returns or throws without PauseAt
    // leaves the routine over.
    Resume(std::exchange(state, Ended));
    return state != Ended;
}

std::string SavableRoutine::Name() const {
    return ClassInfo::Registered(typeid(*this)).Name;
}

std::optional<std::string_view> SavableRoutine::GetGuid(int pause) const {
    for (const auto& [name, number] : Pauses())
        if (number == pause)
            return name;
    return pause == NotStarted ? std::optional(StartStateGuid) : std::nullopt;
}

std::optional<int> SavableRoutine::GetState(std::string_view guid) const {
    for (const auto& [name, number] : Pauses())
        if (name == guid)
            return static_cast<int>(number);
    return guid == StartStateGuid ? std::optional(NotStarted) : std::nullopt;
}

void SavableRoutine::PauseAt(int pause, Yield awaited, std::source_location at) {
    state = pause;
    current = std::move(awaited);
    location = at;
}

}
