/*
 * Describes the price of a toll and works out its charge and label. It holds no purchase state of
 * its own: IsPurchased asks TollBoothManager, which keeps that by descriptor.
 */
#include "game/economy/TollBoothDescriptor.h"

#include "core/clock/LoopingManager.h"
#include "game/economy/ResourceHelpers.h"
#include "game/economy/TollBoothManager.h"

namespace vessen::inline game {

VESSEN_REGISTER(TollBoothDescriptor);

void TollBoothDescriptor::Describe(TypeInfo<TollBoothDescriptor>& type) {
    type.Field("Type", &TollBoothDescriptor::Type)
        .Field("CostOneTime", &TollBoothDescriptor::CostOneTime)
        .Field("CostContinuous", &TollBoothDescriptor::CostContinuous);
}

bool TollBoothDescriptor::IsPurchased() const {
    return TollBoothManager::Instance().TollActive(*this);
}

ResourceAmount TollBoothDescriptor::ChargePerDeduction() const {
    // The cast keeps the division from dropping fractions. A rate of 30 a minute is 0.5 a second,
    // and with half-second beats a deduction every eight beats covers 4 s, which makes 2.
    const float perSecond = static_cast<float>(CostContinuous.RatePerMinute()) / 60.0f;
    return {perSecond * LoopingManager::BeatLengthSeconds * TollBoothManager::DeductEveryXBeats, CostContinuous.Flavor};
}

std::string TollBoothDescriptor::GetDisplayString() const {
    switch (Type) {
    case CostType::OneTime:
        return fmt::format("{}\n{}", ResourceHelpers::SpriteTag(CostOneTime.Flavor), CostOneTime.Number);
    case CostType::Continuous:
        return fmt::format("{}\n{}/min", ResourceHelpers::SpriteTag(CostContinuous.Flavor),
                           CostContinuous.RatePerMinute());
    }
    // Both named types return above, so only a value outside the enum gets here.
    throw Error("The cost type [{}] is out of range.", static_cast<int>(Type));
}

}
