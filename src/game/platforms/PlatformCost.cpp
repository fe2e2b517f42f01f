/*
 * Keeps whether a room's price has been met, saves that flag, and signals when it changes.
 */
#include "game/platforms/PlatformCost.h"

namespace vessen::inline game {

VESSEN_REGISTER(PlatformCost);

void PlatformCost::Describe(TypeInfo<PlatformCost>& type) {
    type.Extends<SavableBehaviour>().Field("Cost", &PlatformCost::Cost);
}

void PlatformCost::SetSatisfied(bool value) {
    // Setting true twice signals once: the second exchange returns true, which equals the value.
    // Restore comes through here too, so listeners hear of a restored payment.
    if (std::exchange(satisfied, value) != value)
        OnSatisfiedChanged.Emit(value);
}

void PlatformCost::Save(SaveState& state) {
    state.Put("Satisfied", satisfied);
}

void PlatformCost::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    if (const auto stored = state.Get<bool>("Satisfied"))
        SetSatisfied(*stored);
}

}
