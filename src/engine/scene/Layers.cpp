/*
 * Keeps one shared table of layer names, searches it to turn a name into its index, and builds
 * masks from data through that search; a mask is written back as its bare number.
 */
#include "engine/scene/Layers.h"

#include "engine/assets/Assets.h"
#include "engine/system/Error.h"
#include "engine/system/Service.h"

namespace vessen::inline engine {
namespace {

struct LayerNames {
    std::vector<std::string> Names =
        FromValue<std::vector<std::string>>(Assets::ReadJson("Assets/Settings/Layers.json"));

    // Padding with empty strings lets Name take any index from 0 to 31; entries past the count are
    // cut off.
    LayerNames() { Names.resize(Layers::Count); }
};

}

int Layers::Find(std::string_view name) {
    const auto& names = Service<LayerNames>().Names;
    const auto found = std::ranges::find(names, name);
    // Unnamed layers hold empty strings, so an empty name could match one of them.
    if (found == names.end() || name.empty())
        throw ContentError("there is no layer [{}]", name);
    return static_cast<int>(found - names.begin());
}

std::string_view Layers::Name(int layer) {
    return Service<LayerNames>().Names.at(static_cast<size_t>(layer));
}

void Codec<LayerMask>::Read(LayerMask& target, const Value& value, Reader& reader) {
    if (value.IsWhole()) {
        ReadValue(target.Bits, value, reader);
    } else if (value.IsMap()) {
        // With "Default" at index 0, excluding it reads bits 1 and flips them to 0xFFFFFFFE.
        target = ~FromValue<LayerMask>(value.At("except"));
    } else if (value == "Everything") {
        target = LayerMask::Everything();
    } else {
        target = {};
        for (const Value& name : value.AsList())
            target = target | LayerMask::Of(name.AsText());
    }
}

Value Codec<LayerMask>::Write(const LayerMask& source, Writer&) {
    return source.Bits;
}

}
