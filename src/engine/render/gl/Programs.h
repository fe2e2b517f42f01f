#pragma once

#include "engine/render/Material.h"
#include "engine/render/gl/EyePasses.h"
#include "engine/render/gl/ShaderSource.h"

namespace vessen::inline engine {

/// One shader, compiled with one set of keywords.
struct Program {
    struct Uniform {
        ShaderSource::Property Declared;
        int Location = 0;
        int TextureUnit = 0;
    };

    uint32_t Name = 0;
    /// Only those that it really reads.
    std::vector<Uniform> Uniforms;
    std::vector<ShaderSource::Property> Instanced;

    bool HasUniform(PropertyId id) const;
};

/// The keywords that the renderer itself sets, as bits. A stereo program draws both eyes at once by multiview.
enum ShaderVariant { LightmappedVariant = 1, ReflectionProbeVariant = 2, StereoVariant = 4, ShaderVariantCount = 8 };

/// Compiles programs when they are first needed. They end with the context.
class Programs {
public:
    explicit Programs(OnePass stereo) : stereo(stereo) {}

    /// Null for one that does not compile, which is logged once.
    const Program* For(const Material& material, int variant);

private:
    using Variants = std::array<std::optional<Program>, ShaderVariantCount>;

    OnePass stereo;
    std::map<std::string, std::map<std::vector<std::string>, Variants>> compiled;
};

}
