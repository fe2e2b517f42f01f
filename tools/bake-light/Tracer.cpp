/*
 * Turns a stage's light-blocking triangles into an Embree scene and answers rays cast through it.
 * The constructor moves each such triangle into world space and keeps its surface and lightmap UVs
 * under the number that Embree will report for it. Look uses that number to turn the nearest hit
 * into an atlas index, while IsClear asks only whether anything lies within a distance. EvenPoint
 * and OnSphere need no tracer: chained, they give evenly spread directions.
 */
#include "Tracer.h"

#include "engine/system/Error.h"

#include <embree3/rtcore.h>

namespace vessen::baking {
namespace {

RTCRay MakeRay(const Vector3& from, const Vector3& direction, float distance) {
    return {from.x, from.y, from.z, 0, direction.x, direction.y, direction.z, 0, distance, ~0u, 0, 0};
}

}

// One thread builds the tree, so that it is the same every time.
Tracer::Tracer(const Stage& stage, const Atlas& atlas) : atlas(atlas), device(rtcNewDevice("threads=1")) {
    if (!device)
        throw Error("Embree does not run on this processor.");
    std::vector<Vector3> corners;
    for (uint32_t index = 0; index < stage.Surfaces.size(); ++index) {
        const Surface& surface = stage.Surfaces[index];
        // A mirroring transform reverses a triangle's winding. Taking its corners as 2, 1, 0
        // reverses it back, so that the normal Look tests still points out of the front.
        const bool mirrored = glm::determinant(surface.ToWorld) < 0;
        for (size_t i = 0; i < surface.Mesh->Indices.size() / 3; ++i) {
            if (!surface.FinishOf(i).BlocksLight)
                continue;
            // Embree numbers primitives by their place in the index buffer, so triangle n here
            // must own corners 3n to 3n + 2.
            Triangle& triangle = triangles.emplace_back(Triangle{index, {}, surface.FinishOf(i).TwoSided});
            for (int corner = 0; corner < 3; ++corner) {
                const uint32_t vertex = surface.Mesh->Indices[i * 3 + (mirrored ? 2 - corner : corner)];
                corners.push_back(MultiplyPoint(surface.ToWorld, surface.Mesh->Positions[vertex]));
                triangle.Uvs[corner] = surface.Mesh->LightmapUvs[vertex];
            }
        }
    }

    scene = rtcNewScene(device);
    rtcSetSceneBuildQuality(scene, RTC_BUILD_QUALITY_HIGH);
    const RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    std::ranges::copy(
        corners, static_cast<Vector3*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                               sizeof(Vector3), corners.size())));
    auto* indices = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                   3 * sizeof(uint32_t), triangles.size()));
    for (uint32_t i = 0; i < corners.size(); ++i)
        indices[i] = i;
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene, geometry);
    rtcReleaseGeometry(geometry);
    rtcCommitScene(scene);
}

Tracer::~Tracer() {
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);
}

Sight Tracer::Look(const Vector3& from, const Vector3& direction) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit query{MakeRay(from, direction, Infinity), {}};
    // Embree leaves this untouched on a miss, so it has to be set beforehand.
    query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(scene, &context, &query);

    const RTCHit& hit = query.hit;
    // Straight down gives band 0 and level gives 32. Straight up would give 64, which the clamp
    // brings back to 63.
    if (hit.geomID == RTC_INVALID_GEOMETRY_ID)
        return atlas.Texels.size() + Clamp(static_cast<int>((direction.y + 1) / 2 * SkyBands), 0, SkyBands - 1);
    const Triangle& triangle = triangles[hit.primID];
    // A ray that travels along the normal has struck the back of the triangle.
    if (!triangle.TwoSided && Dot({hit.Ng_x, hit.Ng_y, hit.Ng_z}, direction) > 0)
        return Buried;
    return atlas.IndexAt(triangle.Surface, triangle.Uvs * Vector3(1 - hit.u - hit.v, hit.u, hit.v));
}

bool Tracer::IsClear(const Vector3& from, const Vector3& direction, float distance) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRay ray = MakeRay(from, direction, distance);
    rtcOccluded1(scene, &context, &ray);
    // Embree sets tfar to minus infinity when something is in the way.
    return ray.tfar >= 0;
}

Vector2 EvenPoint(int i, size_t seed) {
    uint64_t shift = (seed + 1) * 0x9E3779B97F4A7C15u;
    // Without the + 1 above, seed 0 would stay zero here and shift nothing.
    shift = (shift ^ shift >> 29) * 0xBF58476D1CE4E5B9u;
    // Steps of the plastic number's inverse powers, in 32-bit fixed point.
    const uint32_t x = (shift >> 32) + i * 3242174889u, y = shift + i * 2447445414u;
    // A float holds 24 bits exactly, so the largest result stays just under 1 instead of rounding
    // up to it.
    return Vector2(x >> 8, y >> 8) * 0x1p-24f;
}

Vector3 OnSphere(Vector2 point) {
    // Bands of equal height on a sphere have equal area, so y may run evenly from 1 to -1.
    const float y = 1 - 2 * point.x, radius = std::sqrt(1 - y * y);
    return {radius * std::cos(2 * Pi * point.y), y, radius * std::sin(2 * Pi * point.y)};
}

}
