/*
 * Names the fields of amounts and rates for reflection and turns both into text: ToRichTextString
 * gives rounded numbers with the kind's sprite, ToString the raw number with the kind's name.
 */
#include "game/economy/ResourceAmount.h"

#include "game/economy/ResourceHelpers.h"

namespace vessen::inline game {

void ResourceAmount::Describe(TypeInfo<ResourceAmount>& type) {
    type.Field("Number", &ResourceAmount::Number).Field("Flavor", &ResourceAmount::Flavor);
}

std::string ResourceAmount::NumberToString(int number) {
    // 100000 still comes out as digits, 100001 as the sign.
    return number > DisplayAsInfinity ? "∞" : std::to_string(number);
}

std::string ResourceAmount::ToRichTextString(bool includeSpace) const {
    return fmt::format("{}{}{}", RoundedNumber(), includeSpace ? " " : "", ResourceHelpers::SpriteTag(Flavor));
}

std::string ResourceAmount::ToString() const {
    return fmt::format("{} {}", Number, EnumName(Flavor));
}

void ResourceRate::Describe(TypeInfo<ResourceRate>& type) {
    type.Field("RatePerSecond", &ResourceRate::RatePerSecond).Field("Flavor", &ResourceRate::Flavor);
}

std::string ResourceRate::ToRichTextString() const {
    // 0.25 per second shows as 15/min.
    return fmt::format("{}{}/min", RatePerMinute(), ResourceHelpers::SpriteTag(Flavor));
}

std::string ResourceRate::ToString() const {
    return fmt::format("ResourceRate({}/s, {})", RatePerSecond, EnumName(Flavor));
}

}
