/*
 * Converts layouts from and to JSON. Both directions go through the Formats table, which ties a
 * format's name to its enumerator and length. Reading checks the state size first and then each
 * control against it, so the controls of a parsed layout can be read without further range checks.
 */
#include "engine/input/InputLayout.h"

#include "engine/reflect/Value.h"
#include "engine/system/Error.h"

#include <algorithm>
#include <array>

namespace vessen::inline engine {
namespace {

struct FormatInfo {
    std::string_view Name;
    ControlFormat Format;
    int64_t Length;  ///< in the unit of its offsets
};

// ToJson writes its groups in this order.
constexpr std::array<FormatInfo, 5> Formats{{{"Vector3", ControlFormat::Vector3, 12},
                                             {"Quaternion", ControlFormat::Quaternion, 16},
                                             {"Vector2", ControlFormat::Vector2, 8},
                                             {"Float", ControlFormat::Float, 4},
                                             {"Bit", ControlFormat::Bit, 1}}};

}

InputLayout InputLayout::FromJson(std::string_view json) {
    const Value root = Value::Parse(json);
    const int64_t size = root.At("size").AsWhole();
    // The size is narrowed before it is checked, but the check below uses the wide value, so a
    // size that does not fit throws and never leaves this function.
    InputLayout layout{root.At("name").AsText(), root.At("class").AsText(), static_cast<uint32_t>(size)};
    if (size < 0 || size > MaxStateSize)
        throw ContentError("The layout [{}] has a state of {} bytes; the most is {}.", layout.Name, size, MaxStateSize);

    for (const auto& [formatName, controls] : root.At("controls").AsMap()) {
        const auto format = std::ranges::find(Formats, formatName, &FormatInfo::Name);
        if (format == Formats.end())
            throw ContentError("The layout [{}] has an unknown control format [{}].", layout.Name, formatName);
        // Bit offsets count bits, so a state of 2 bytes has room for offsets 0 to 15.
        const int64_t room = format->Format == ControlFormat::Bit ? size * 8 : size;
        for (const auto& [path, place] : controls.AsMap()) {
            const int64_t offset = place.AsWhole();
            // In a state of 8 bytes a Vector2 fits only at offset 0, as 8 - 8 = 0. A Vector3 gives
            // 8 - 12 = -4, which rejects every offset. Subtracting the length, not adding it to
            // the offset, also keeps a huge offset from overflowing.
            if (offset < 0 || offset > room - format->Length)
                throw ContentError("The control [{}] lies outside the state of the layout [{}].", path, layout.Name);
            layout.Controls.push_back({path, format->Format, static_cast<uint32_t>(offset)});
        }
    }
    return layout;
}

std::string InputLayout::ToJson() const {
    Value::Map groups;
    // Controls come out grouped by format, keeping their order within each group, so a layout that
    // mixes formats may read back in another order. Formats without controls are left out.
    for (const FormatInfo& format : Formats) {
        Value::Map group;
        for (const ControlLayout& control : Controls)
            if (control.Format == format.Format)
                group.push_back({control.Path, control.Offset});
        if (!group.empty())
            groups.push_back({std::string(format.Name), std::move(group)});
    }
    return Value(Value::Map{{"name", Name}, {"class", DeviceClass}, {"size", StateSize}, {"controls", groups}})
        .ToJson();
}

}
