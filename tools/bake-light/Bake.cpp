/*
 * Turns a stage into one encoded lighting file per hour. The atlas, the tracer and what each texel
 * sees depend on the geometry alone, so they are made once and shared; each hour then gets its own
 * illumination. From that come the light map of the scene's own surfaces, a cube map for each
 * reflection probe and a grid of light probes, the last two by tracing further rays and looking up
 * the light that comes back along them.
 */
#include "Bake.h"

#include "Illumination.h"
#include "Parallel.h"
#include "engine/assets/Assets.h"
#include "engine/render/BakedLighting.h"

namespace vessen::baking {
namespace {

constexpr int ProbeRays = 192, ProbeShadowRays = 6;
constexpr int CubeSize = 64, CubeRays = 4;

/// Everything that a scene's bake at one hour is made from.
struct Baker {
    const Stage& Set;
    const Hour& Lights;
    const Tracer& Rays;
    const Illumination& Lit;

    /// None for a point inside something.
    std::optional<LightProbe> ProbeAt(const Vector3& point, size_t seed) const {
        // Columns are the channels; the rows are as in a LightProbe.
        glm::mat3x4 sum(0.0f);
        // Counts the rays that did not start inside something.
        int open = 0;
        for (int ray = 0; ray < ProbeRays; ++ray) {
            const Vector3 direction = OnSphere(EvenPoint(ray, 0));
            if (const Sight sight = Rays.Look(point, direction); sight != Buried) {
                // With the direction doubled beside a 1, dot(n, xyz) + w of the mean is, to first
                // order, the light that a surface facing n gathers. Even light from all around
                // leaves xyz near zero and w at its full value.
                sum += glm::outerProduct(Vector4(direction * 2.0f, 1), Lit.Radiance(sight));
                ++open;
            }
        }
        // Fewer than 144 open rays of the 192 count as buried.
        if (open * 4 < ProbeRays * 3)
            return std::nullopt;
        sum = sum / static_cast<float>(open) + glm::outerProduct(Vector4(0, 0, 0, 1), Lit.Fill());
        // Rays meet surfaces, not the lamps themselves, so lamps are added apart: a normal towards
        // one gets 0.4 + 0.35 of its light, one at right angles 0.35.
        for (const Lamp& lamp : Lights.Lamps)
            sum += glm::outerProduct(Vector4(Normalized(lamp.Position - point) * 0.4f, 0.35f),
                                     Lit.LampLight(lamp, point, 1, seed));
        return LightProbe{sum[0], sum[1], sum[2], Lit.SunVisibility(point, ProbeShadowRays, seed)};
    }

    Ref<LightProbes> Probes() const {
        const Ref<LightProbes> result = Assets::Create<LightProbes>();
        LightProbes& grid = *result;
        grid.Origin = Set.ProbeBounds.Min();
        grid.Spacing = Vector3(Set.ProbeSpacing);
        // Rounded down, plus the probe at the origin: 5 m at a spacing of 2 m gives three probes,
        // at 0, 2 and 4 m.
        grid.Counts = glm::ivec3(Set.ProbeBounds.Size() / Set.ProbeSpacing) + 1;
        grid.Probes.resize(grid.Counts.x * grid.Counts.y * grid.Counts.z);
        ForEachInParallel(grid.Probes.size(), [&](size_t i) {
            // x runs fastest, then y, then z: with 3 by 4 probes in a layer, index 17 is cell (2,
            // 1, 1).
            const Vector3 cell(i % grid.Counts.x, i / grid.Counts.x % grid.Counts.y, i / grid.Counts.x / grid.Counts.y);
            // A buried probe takes the light of a free spot nearby.
            std::optional<LightProbe> probe;
            for (int attempt = 0; !probe && attempt < 12; ++attempt) {
                // The first attempt is the probe's own spot; later ones move outwards, up to 11/8
                // of the spacing.
                const Vector3 aside = OnSphere(EvenPoint(attempt, 0)) * (attempt / 8.0f);
                probe = ProbeAt(grid.Origin + (cell + aside) * grid.Spacing, i);
            }
            const Vector3 fill = Lit.Fill();
            // If all twelve spots are buried, the probe has the fill light from everywhere and no
            // sun.
            grid.Probes[i] = probe.value_or(LightProbe{{0, 0, 0, fill.r}, {0, 0, 0, fill.g}, {0, 0, 0, fill.b}, 0});
        });
        return result;
    }

    Ref<Texture> CubeAt(const Vector3& point, size_t firstSkySight) const {
        std::vector<Vector4> pixels(Texture::CubeFaces * CubeSize * CubeSize, {0, 0, 0, 1});
        ForEachInParallel(pixels.size(), [&](size_t i) {
            for (int ray = 0; ray < CubeRays; ++ray) {
                // Pixels run by column, row and face: pixel 5000 is column 8, row 14 of face 1.
                const Vector2 uv =
                    (Vector2(i % CubeSize, i / CubeSize % CubeSize) + EvenPoint(ray, 0)) / Vector2(CubeSize);
                const Vector3 direction = Normalized(Texture::CubeDirection(i / CubeSize / CubeSize, uv.x, uv.y));
                // Sights from firstSkySight on are bands of sky. Reflections take the smooth
                // gradient in their place, without the stage's SkyGain. A buried ray adds nothing,
                // and alpha stays 1.
                if (const Sight sight = Rays.Look(point, direction); sight != Buried)
                    pixels[i] += Vector4(sight < firstSkySight ? Lit.Radiance(sight) : Lights.Sky(direction.y), 0) /
                                 Vector4(CubeRays);
            }
        });
        const Ref<Texture> cube = Assets::Create<Texture>();
        cube->IsCube = true;
        cube->SetHdrPixels(CubeSize, CubeSize, pixels);
        return cube;
    }
};

}

std::vector<std::string> Bake(const Stage& stage) {
    const Atlas atlas(stage);
    const Tracer tracer(stage, atlas);
    const Visibility visibility(atlas, tracer);
    std::vector<std::string> files;
    for (const Hour& hour : stage.Hours) {
        const Illumination illumination(stage, hour, atlas, tracer, visibility);
        const Baker baker{stage, hour, tracer, illumination};
        BakedLighting& baked = *Assets::Create<BakedLighting>();
        baked.Lightmaps = {Assets::Create<Texture>()};
        baked.Lightmaps[0]->SetHdrPixels(atlas.Width, atlas.OwnHeight, illumination.Lightmap());
        // The surroundings have only served to light the scene, so they get no entry.
        for (size_t i = 0; i < stage.Surfaces.size(); ++i)
            if (stage.Surfaces[i].IsOwn)
                baked.Renderers.push_back({stage.Surfaces[i].Id, 0, atlas.ScaleOffset(i)});
        for (const Stage::Mirror& probe : stage.ReflectionProbes)
            baked.ReflectionProbes.push_back({probe.Id, baker.CubeAt(probe.Position, atlas.Texels.size())});
        baked.Probes = baker.Probes();
        files.push_back(baked.Encode());
    }
    return files;
}

}
