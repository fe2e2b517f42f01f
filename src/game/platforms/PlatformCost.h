#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "game/economy/ResourceAmount.h"

namespace vessen::inline game {

/// Beside a Platform: the price of the first ride there. A room without one is free.
class PlatformCost final : public SavableBehaviour {
public:
    ResourceAmount Cost;
    Signal<bool> OnSatisfiedChanged;

    static void Describe(TypeInfo<PlatformCost>& type);

    /// Paid, or waived.
    bool Satisfied() const { return satisfied; }
    void SetSatisfied(bool value);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    bool satisfied = false;
};

}
