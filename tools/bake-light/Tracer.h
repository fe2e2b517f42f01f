#pragma once

#include "Atlas.h"

struct RTCDeviceTy;
struct RTCSceneTy;

namespace vessen::baking {

/// What a ray meets, as an index into a table of radiance: a texel of the atlas, or after those a band of the sky.
using Sight = uint32_t;
/// The ray began inside something.
inline constexpr Sight Buried = UINT32_MAX;
inline constexpr int SkyBands = 64;

/// Casts rays among the surfaces that block light. Any thread may ask.
class Tracer {
public:
    Tracer(const Stage& stage, const Atlas& atlas);
    Tracer(const Tracer&) = delete;
    ~Tracer();

    Sight Look(const Vector3& from, const Vector3& direction) const;
    bool IsClear(const Vector3& from, const Vector3& direction, float distance) const;

private:
    struct Triangle {
        uint32_t Surface;
        glm::mat3x2 Uvs;
        bool TwoSided;
    };

    const Atlas& atlas;
    std::vector<Triangle> triangles;
    RTCDeviceTy* device;
    RTCSceneTy* scene;
};

/// The i-th of a run of points that cover the unit square evenly; each seed shifts the run.
Vector2 EvenPoint(int i, size_t seed);
/// Spreads the unit square evenly over the sphere.
Vector3 OnSphere(Vector2 point);

}
