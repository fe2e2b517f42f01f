#pragma once

#include "engine/reflect/TypeInfo.h"
#include "game/economy/ResourceFlavor.h"

namespace vessen::inline game {

/// So many of one kind.
struct ResourceAmount {
    /// Its users treat so many as unlimited.
    static constexpr int EffectivelyInfinity = 1000000;
    /// Numbers above it are shown as the infinity sign.
    static constexpr int DisplayAsInfinity = 100000;

    float Number = 0.0f;
    ResourceFlavor Flavor{};

    ResourceAmount() = default;
    ResourceAmount(int number, ResourceFlavor flavor) : Number(static_cast<float>(number)), Flavor(flavor) {}
    /// Drops the fraction.
    ResourceAmount(float number, ResourceFlavor flavor) : ResourceAmount(TruncateToInt(number), flavor) {}

    static void Describe(TypeInfo<ResourceAmount>& type);
    /// Halves go to the even neighbour.
    static int Round(float number) { return RoundToInt(number); }
    static std::string NumberToString(int number);

    int RoundedNumber() const { return Round(Number); }
    std::string NumberToString() const { return NumberToString(RoundedNumber()); }
    /// Digits, however many, and the kind's sprite.
    std::string ToRichTextString(bool includeSpace = false) const;
    std::string ToString() const;
    bool operator==(const ResourceAmount&) const = default;
};

/// A flow of one kind.
struct ResourceRate {
    float RatePerSecond = 0.0f;
    ResourceFlavor Flavor{};

    static void Describe(TypeInfo<ResourceRate>& type);

    int RatePerMinute() const { return RoundToInt(RatePerSecond * 60.0f); }
    std::string ToRichTextString() const;
    std::string ToString() const;
    bool operator==(const ResourceRate&) const = default;
};

}
