#pragma once

#include "engine/render/PropertyBlock.h"

namespace vessen::inline engine {

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive };
VESSEN_ENUM(BlendMode, Opaque, Alpha, Premultiplied, Additive);

/// Which side of a triangle is left out.
enum class CullMode { Back, Front, Off };
VESSEN_ENUM(CullMode, Back, Front, Off);

/// A shader, its values and how it is laid over the picture.
class Material final : public Asset {
public:
    static constexpr int OpaqueQueue = 2000, SkyQueue = 2500, TranslucentQueue = 3000, OverlayQueue = 4000;

    /// The file Assets/Shaders/<Shader>.glsl.
    std::string Shader = "Standard";
    PropertyBlock Properties;
    /// Each is #defined for the shader.
    std::vector<std::string> Keywords;
    BlendMode Blend = BlendMode::Opaque;
    CullMode Cull = CullMode::Back;
    bool DepthTest = true;
    /// When not given, only opaque materials write depth.
    std::optional<bool> DepthWrite;
    /// Lower queues are drawn first; those after the sky's from far to near. -1 goes by Blend.
    int Queue = -1;

    static void Describe(TypeInfo<Material>& type);

    int EffectiveQueue() const;
    bool HasKeyword(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool on);
    /// Takes over all the fields above.
    void CopyFrom(const Material& other);
    /// A new material, which lasts until it is given to Destroy.
    Ref<Material> Clone() const;
};

}
