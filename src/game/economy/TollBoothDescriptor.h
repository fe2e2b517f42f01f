#pragma once

#include "engine/assets/Asset.h"
#include "game/economy/ResourceAmount.h"

namespace vessen::inline game {

/// What one toll costs. It lies in Assets/Resources/TollBooths, and saves know it by its name.
class TollBoothDescriptor final : public Asset {
public:
    enum class CostType { OneTime, Continuous };
    VESSEN_NESTED_ENUM(CostType, OneTime, Continuous);

    CostType Type = CostType::OneTime;
    ResourceAmount CostOneTime;
    ResourceRate CostContinuous;

    static void Describe(TypeInfo<TollBoothDescriptor>& type);

    bool IsContinuous() const { return Type == CostType::Continuous; }
    bool IsPurchased() const;
    /// What a continuous toll takes at each deduction. The fraction is dropped, so below 15 a minute it is free.
    ResourceAmount ChargePerDeduction() const;
    /// The kind's sprite over the price.
    std::string GetDisplayString() const;
};

}
