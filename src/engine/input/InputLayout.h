#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vessen::inline engine {

/// How a control is stored. All but Bit are little-endian floats; a Quaternion is x, y, z, w.
enum class ControlFormat { Bit, Float, Vector2, Vector3, Quaternion };

struct ControlLayout {
    std::string Path;  ///< "trigger", "pointer/position"
    ControlFormat Format = ControlFormat::Bit;
    uint32_t Offset = 0;  ///< bits for a Bit, else bytes
};

/// Says where a device's controls lie in its block of raw state. Several controls may name the same bytes.
/// Recordings carry their device's layout, so they stay playable whatever becomes of the built-in ones.
struct InputLayout {
    static constexpr uint32_t MaxStateSize = 3000;  ///< bytes

    std::string Name;
    std::string DeviceClass;
    uint32_t StateSize = 0;  ///< bytes
    std::vector<ControlLayout> Controls;

    /// {"name": …, "class": …, "size": …, "controls": {format: {path: offset}}}.
    /// Throws ContentError, also for a control that lies outside the state.
    static InputLayout FromJson(std::string_view json);
    std::string ToJson() const;
};

}
