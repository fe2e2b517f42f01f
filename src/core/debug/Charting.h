#pragma once

#include "engine/math/Color.h"

#include <source_location>
#include <vector>

namespace vessen::inline engine {
class Transform;
}

namespace vessen::inline core {

/// A named debug chart channel. The running game shows no charts, so code may call it freely.
class ChartLogger {
public:
    const std::string Tag;
    /// Of the source that made it, without folder or extension.
    const std::string Filename;
    const bool HideOrigin;

    explicit ChartLogger(std::string tag, bool hideOrigin = false,
                         std::source_location caller = std::source_location::current());
    ChartLogger(const ChartLogger&) = delete;
    ~ChartLogger();

    /// Every channel that exists, oldest first.
    static const std::vector<const ChartLogger*>& LoggersAvailable();

    bool IsEnabled() const { return false; }
    std::string GetLabel() const { return {}; }
    void Debug(float, std::optional<Color> = {}, std::string_view /*track*/ = {}, const Transform* = nullptr) const {}
    void Debug(const Vector3&, std::optional<Color> = {}, std::string_view /*track*/ = {},
               const Transform* = nullptr) const {}
};

/// The same without a channel.
namespace Charting {

inline void Write(std::string_view /*track*/, float /*value*/, float /*time*/) {}
inline void Debug(std::string_view /*name*/, float, std::optional<Color> = {}) {}
inline void Debug(std::string_view /*name*/, const Vector3&, std::optional<Color> = {}) {}
/// A light colour that is always the same for the same number.
Color UniqueColor(int32_t hashCode);

}

}
