#pragma once

#include "engine/reflect/Codec.h"

namespace vessen::inline engine {

/// The 32 layers that objects sort into, named by "Assets/Settings/Layers.json". Layer 0 is "Default".
namespace Layers {

inline constexpr int Count = 32;

/// Throws for an unknown name.
int Find(std::string_view name);
/// Empty for a layer without one.
std::string_view Name(int layer);

}

/// In data: a list of names, "Everything", or {"except": [names]}.
struct LayerMask {
    uint32_t Bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    static LayerMask Of(std::string_view name) { return {1u << Layers::Find(name)}; }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < Layers::Count && (Bits >> layer & 1); }
    constexpr LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {Bits & other.Bits}; }
    constexpr LayerMask operator~() const { return {~Bits}; }
    bool operator==(const LayerMask&) const = default;
};

VESSEN_DECLARE_CODEC(LayerMask);

}
