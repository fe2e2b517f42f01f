/*
 * Stores a shader's values as a flat list with one entry per id, and converts that list from and
 * to data. Set replaces an entry whole, so SetFloat on an id that held a texture drops the
 * texture. The getters all search through Find.
 */
#include "engine/render/PropertyBlock.h"

#include "engine/system/Error.h"
#include "engine/system/Service.h"

namespace vessen::inline engine {

namespace {

struct Globals {
    PropertyBlock Values;
};

void ReadEntry(PropertyBlock& block, PropertyId id, const Value& value, Reader& reader) {
    if (value.IsNumber()) {
        block.SetFloat(id, value.AsFloat());
    } else if (value.IsText() && value.AsText().starts_with('#')) {
        block.SetColor(id, FromValue<Color>(value));
    } else if (!value.IsList()) {
        Ref<Texture> texture;
        ReadValue(texture, value, reader);
        block.SetTexture(id, texture);
    } else if (const Value::List& items = value.AsList(); items.size() == 2 && items[0].IsText()) {
        // The gain scales only what the shader gets. ["#FF0000", 3] keeps Given at (1, 0, 0, 1),
        // which GetColor returns, while Linear becomes (3, 0, 0, 1); alpha is never scaled.
        const Color color = FromValue<Color>(items[0]);
        const Vector4 gain(Vector3(items[1].AsFloat()), 1.0f);
        block.Set({id, {color.r, color.g, color.b, color.a}, color.ToLinear() * gain, {}});
    } else if (items.size() <= 4) {
        // Short lists keep these defaults for the rest: [0, 1] becomes (0, 1, 0, 1).
        Vector4 vector(0, 0, 0, 1);
        for (size_t i = 0; i < items.size(); ++i)
            vector[static_cast<int>(i)] = items[i].AsFloat();
        block.SetVector(id, vector);
    } else {
        throw ContentError("a shader's vector has four numbers at most");
    }
}

}

void PropertyBlock::Set(const Entry& entry) {
    const auto known = std::ranges::find(entries, entry.Id, &Entry::Id);
    (known == entries.end() ? entries.emplace_back() : *known) = entry;
}

void PropertyBlock::Remove(PropertyId id) {
    std::erase_if(entries, [id](const Entry& entry) { return entry.Id == id; });
}

const PropertyBlock::Entry* PropertyBlock::Find(PropertyId id) const {
    const auto known = std::ranges::find(entries, id, &Entry::Id);
    return known == entries.end() ? nullptr : &*known;
}

float PropertyBlock::GetFloat(PropertyId id, float fallback) const {
    // SetFloat fills all four components, so x alone is enough.
    return GetVector(id, Vector4(fallback)).x;
}

Vector4 PropertyBlock::GetVector(PropertyId id, const Vector4& fallback) const {
    const Entry* entry = Find(id);
    // An entry made by SetTexture counts as set: its empty Given is returned, not the fallback.
    return entry ? entry->Given : fallback;
}

Color PropertyBlock::GetColor(PropertyId id, const Color& fallback) const {
    const Vector4 given = GetVector(id, {fallback.r, fallback.g, fallback.b, fallback.a});
    return {given.x, given.y, given.z, given.w};
}

Ref<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->Map : nullptr;
}

void Codec<PropertyBlock>::Read(PropertyBlock& target, const Value& value, Reader& reader) {
    // The target is not cleared first, so entries that the data does not name stay.
    for (const auto& [name, content] : value.AsMap())
        ReadEntry(target, name, content, reader);
}

/// For diagnostics only: a block keeps its names' hashes, not the names.
Value Codec<PropertyBlock>::Write(const PropertyBlock& source, Writer& writer) {
    Value::Map members;
    for (const PropertyBlock::Entry& entry : source.Entries())
        members.push_back({fmt::format("{:08x}", entry.Id.Hash), WriteValue(entry.Given, writer)});
    return members;
}

PropertyBlock& ShaderGlobals() {
    return Service<Globals>().Values;
}

}
