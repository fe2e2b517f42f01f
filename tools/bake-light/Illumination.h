#pragma once

#include "Tracer.h"

namespace vessen::baking {

/// What each texel sees. Traced once, it serves every bounce at every hour.
class Visibility {
public:
    Visibility(const Atlas& atlas, const Tracer& tracer);

    std::span<const Sight> From(size_t texel) const {
        return {sights.data() + starts[texel], starts[texel + 1] - starts[texel]};
    }
    /// False for a texel that is unused or lies inside something.
    bool IsOpen(size_t texel) const { return open[texel]; }

private:
    std::vector<size_t> starts;
    std::vector<Sight> sights;
    std::vector<uint8_t> open;
};

/// The light of one hour on every texel.
class Illumination {
public:
    Illumination(const Stage& stage, const Hour& hour, const Atlas& atlas, const Tracer& tracer,
                 const Visibility& visibility);

    /// The scene's own rows: all light but the sun's direct rays, and in alpha how much of the sun is in sight.
    std::vector<Vector4> Lightmap() const;
    /// The light that comes back along a ray.
    const Vector3& Radiance(Sight sight) const { return radiance[sight]; }
    /// What reaches every surface.
    Vector3 Fill() const { return hour.Sky(0.5f) * stage.SkyGain * stage.Fill; }
    float SunVisibility(const Vector3& point, int rays, size_t seed) const;
    /// What a surface that faces the lamp gets of it.
    Vector3 LampLight(const Lamp& lamp, const Vector3& point, int rays, size_t seed) const;

private:
    Vector4 DirectLight(size_t index) const;
    void Bounce();
    void Denoise();
    /// Gives buried and unused texels the light of their neighbours, so that filtering brings in no black.
    void Spread(std::vector<Vector4>& light) const;

    const Stage& stage;
    const Hour& hour;
    const Atlas& atlas;
    const Tracer& tracer;
    const Visibility& visibility;
    std::vector<Vector4> direct;
    std::vector<Vector3> indirect, radiance;
};

}
