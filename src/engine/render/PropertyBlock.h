#pragma once

#include "engine/render/Texture.h"

namespace vessen::inline engine {

/// The name of a shader's value, such as "_BaseColor". Keep one as a constexpr to hash it at compile time.
struct PropertyId {
    uint32_t Hash = 2166136261u;

    constexpr PropertyId() = default;
    constexpr PropertyId(std::string_view name) {
        for (const char letter : name)
            Hash = (Hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    }
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
    bool operator==(const PropertyId&) const = default;
};

/// Values for a shader, by name. Colours reach it linear; vectors as they are.
/// In data: {"_Float": 1, "_Colour": "#RRGGBB", "_Glow": ["#RRGGBB", 3], "_Vector": [0, 1, 0], "_Map": "Assets/..."}.
class PropertyBlock {
public:
    struct Entry {
        PropertyId Id;
        Vector4 Given;
        /// What the shader gets.
        Vector4 Linear;
        Ref<Texture> Map;

        bool operator==(const Entry&) const = default;
    };

    void SetFloat(PropertyId id, float value) { SetVector(id, Vector4(value)); }
    void SetVector(PropertyId id, const Vector4& value) { Set({id, value, value, {}}); }
    void SetColor(PropertyId id, const Color& c) { Set({id, {c.r, c.g, c.b, c.a}, c.ToLinear(), {}}); }
    void SetTexture(PropertyId id, Ref<Texture> texture) { Set({id, {}, {}, texture}); }
    void Set(const Entry& entry);
    /// What the material, or the next source, gives shows again.
    void Remove(PropertyId id);

    float GetFloat(PropertyId id, float fallback = 0.0f) const;
    Vector4 GetVector(PropertyId id, const Vector4& fallback = {}) const;
    Color GetColor(PropertyId id, const Color& fallback = Color::Clear) const;
    Ref<Texture> GetTexture(PropertyId id) const;
    /// Null when it is not set.
    const Entry* Find(PropertyId id) const;

    void Clear() { entries.clear(); }
    bool IsEmpty() const { return entries.empty(); }
    const std::vector<Entry>& Entries() const { return entries; }
    bool operator==(const PropertyBlock&) const = default;

private:
    std::vector<Entry> entries;
};

VESSEN_DECLARE_CODEC(PropertyBlock);

/// Values that every shader sees unless its material or renderer sets its own. "_FadeToBlack" scales the whole picture.
PropertyBlock& ShaderGlobals();

}
