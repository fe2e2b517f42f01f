#pragma once

#include "engine/render/PropertyBlock.h"

namespace vessen::inline engine {

/// A shader's text with its includes resolved, and the values that it declares:
///     uniform vec4 _Tint = vec4(1.0);      the same for a whole draw call
///     instanced float _Progress = 0.0;     may differ among the renderers of one
struct ShaderSource {
    /// How many floats each instance has for its `instanced` values.
    static constexpr int InstanceFloats = 14;

    struct Property {
        std::string Name;
        PropertyId Id;
        /// Floats; 0 for a texture.
        int Size = 0;
        bool IsCube = false;
        Vector4 Default;
        /// Where it lies among an instance's floats; -1 for a uniform.
        int InstanceOffset = -1;
    };

    std::string Text;
    std::vector<Property> Properties;

    /// Throws ContentError.
    explicit ShaderSource(std::string_view name);

private:
    void Include(const std::string& file);
    void Declare(std::string_view line);

    std::vector<std::string> included;
    int vectorFloats = 0, singleFloats = 0;
};

}
