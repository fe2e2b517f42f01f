#pragma once

#include "engine/audio/AudioIds.h"
#include "engine/reflect/Codec.h"

namespace vessen::inline core {

/// How authored data names a sound event. Data writes the event's path, or {"GuidString": "..."}; null, like a field
/// left out, is Empty: no event chosen.
class AmbitGuid {
public:
    static const AmbitGuid Empty;

    constexpr AmbitGuid() = default;
    constexpr explicit AmbitGuid(AudioGuid guid) : guid(guid) {}
    /// The identifier of one of FmodEvents.
    static AmbitGuid Of(std::string_view path) { return AmbitGuid(AudioGuid::FromName(path)); }

    AudioGuid Guid() const { return guid; }
    std::string GuidString() const { return guid.ToString(); }
    bool IsEmpty() const { return guid == AudioGuid(); }
    /// The event's path; empty when the bank does not know it.
    std::string_view EventPath() const;

    auto operator<=>(const AmbitGuid&) const = default;

private:
    AudioGuid guid;
};

inline constexpr AmbitGuid AmbitGuid::Empty;

}

namespace vessen::inline engine {
VESSEN_DECLARE_CODEC(AmbitGuid);
}
