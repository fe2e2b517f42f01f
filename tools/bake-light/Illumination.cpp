/*
 * Works out the light on each texel of the atlas for one hour. Visibility first traces what every
 * texel sees and keeps it as indices into the radiance list, where the texels come first and the
 * bands of sky follow. Illumination then finds the direct light, passes it between texels over
 * several bounces by look-up alone, and smooths the indirect part. Lightmap joins the two for the
 * scene's own rows, while the probes read the radiance and trace lamps and sun for themselves.
 */
#include "Illumination.h"

#include "Parallel.h"

namespace vessen::baking {
namespace {

constexpr size_t RayBudget = 16'000'000;  ///< for what a scene's own texels see
constexpr size_t FewestRays = 32, MostRays = 192;
/// The surroundings' noise is averaged away before it is seen.
constexpr size_t SurroundingRays = 4;
constexpr int Bounces = 4, SunRays = 10, LampRays = 4, DenoisePasses = 3;
constexpr float Lift = 0.006f;        ///< m that a ray starts off its surface
constexpr float SunSpread = 0.022f;   ///< radians
constexpr float LampRadius = 0.12f;   ///< m
constexpr float LampHousing = 0.3f;   ///< m around a lamp in which nothing shades it
constexpr float Translucency = 0.5f;  ///< of the light from behind a two-sided surface

// Starting a little off the surface keeps a ray from hitting the surface it leaves; a two-sided
// one is left by the side that the ray heads for.
Vector3 StartTowards(const Texel& texel, const Vector3& direction) {
    return texel.Position + texel.FaceNormal * (texel.TwoSided && Dot(direction, texel.FaceNormal) < 0 ? -Lift : Lift);
}

// Light from behind counts half on a two-sided surface, so a cosine of -0.8 gives 0.4, and nothing
// on others.
float Facing(const Texel& texel, const Vector3& direction) {
    const float cosine = Dot(texel.Normal, direction);
    return std::max(cosine, texel.TwoSided ? -cosine * Translucency : 0.0f);
}

/// 0 to 1: how nearly two texels lie side by side on one smooth surface.
float Likeness(const Texel& a, const Texel& b) {
    const Vector3 apart = b.Position - a.Position;
    // Texels over six sizes apart, or more than one size off the plane of the first, are not on
    // one surface even if the atlas puts them side by side.
    if (LengthSquared(apart) > 36 * a.Size * a.Size || std::abs(Dot(apart, a.Normal)) > a.Size)
        return 0;
    // Normals whose dot product is 0.9 give 0.6.
    return InverseLerp(0.75f, 1, Dot(a.Normal, b.Normal));
}

}

Visibility::Visibility(const Atlas& atlas, const Tracer& tracer) : starts{0}, open(atlas.Texels.size()) {
    const size_t used = std::ranges::count_if(std::span(atlas.Texels).first(atlas.OwnCount()), &Texel::Size);
    // Shares the budget out evenly: 99,999 used texels get 160 rays each. The added 1 avoids a
    // division by zero when none is used.
    const size_t rays = Clamp(RayBudget / (used + 1), FewestRays, MostRays);
    // The sights of texel i run from starts[i] to starts[i + 1], so the list has one entry more
    // than there are texels, and an unused texel has an empty range.
    for (size_t i = 0; i < atlas.Texels.size(); ++i)
        starts.push_back(starts.back() + (atlas.Texels[i].Size == 0 ? 0
                                          : i < atlas.OwnCount()    ? rays
                                                                    : SurroundingRays));
    sights.resize(starts.back());

    ForEachInParallel(atlas.Texels.size(), [&](size_t index) {
        const Texel& texel = atlas.Texels[index];
        const std::span seen(sights.data() + starts[index], starts[index + 1] - starts[index]);
        for (size_t ray = 0; ray < seen.size(); ++ray) {
            // A point on the sphere that rests on the surface gives directions in proportion to their cosine.
            Vector3 direction = Normalized(texel.Normal * 1.001f + OnSphere(EvenPoint(ray, index)));
            // A smoothed normal can lean away from the face, and a ray could then go into the
            // surface; it is mirrored back out.
            if (Dot(direction, texel.FaceNormal) < 0)
                direction = Reflect(direction, texel.FaceNormal);
            // Every other ray leaves by the back.
            if (texel.TwoSided && ray % 2)
                direction = -direction;
            seen[ray] = tracer.Look(StartTowards(texel, direction), direction);
        }
        // A third or more buried rays close a texel: 64 of 192 do, 63 do not. An unused texel has
        // none, and 0 < 0 leaves it closed.
        open[index] = static_cast<size_t>(std::ranges::count(seen, Buried)) * 3 < seen.size();
    });
}

Illumination::Illumination(const Stage& stage, const Hour& hour, const Atlas& atlas, const Tracer& tracer,
                           const Visibility& visibility)
    : stage(stage), hour(hour), atlas(atlas), tracer(tracer), visibility(visibility), direct(atlas.Texels.size()),
      indirect(atlas.Texels.size(), Fill()), radiance(atlas.Texels.size()) {
    // Appended behind the texels, so a sight of the sky indexes this list as well. Bounce rewrites
    // only the texels' entries.
    for (int band = 0; band < SkyBands; ++band)
        radiance.push_back(hour.Sky((band + 0.5f) * 2 / SkyBands - 1) * stage.SkyGain);
    ForEachInParallel(direct.size(), [&](size_t i) { direct[i] = visibility.IsOpen(i) ? DirectLight(i) : Vector4(); });
    for (int i = 0; i < Bounces; ++i)
        Bounce();
    for (int i = 0; i < DenoisePasses; ++i)
        Denoise();
}

float Illumination::SunVisibility(const Vector3& point, int rays, size_t seed) const {
    int clear = 0;
    // Rays spread a little around the sun's direction give soft shadow edges: 7 clear of 10 give
    // 0.7.
    for (int ray = 0; ray < rays; ++ray)
        clear += tracer.IsClear(point, hour.ToSun + OnSphere(EvenPoint(ray, seed)) * SunSpread, Infinity);
    return static_cast<float>(clear) / rays;
}

Vector3 Illumination::LampLight(const Lamp& lamp, const Vector3& point, int rays, size_t seed) const {
    const float distance = Distance(lamp.Position, point), falloff = lamp.Source->Falloff(distance);
    int clear = 0;
    for (int ray = 0; ray < rays && falloff > 0; ++ray) {
        const Vector3 target = lamp.Position + OnSphere(EvenPoint(ray, seed)) * LampRadius;
        // The ray ends short of the lamp so that its own housing casts no shadow; nearer than
        // that, no ray is needed. The cosine is left to the caller.
        clear += distance < LampHousing || tracer.IsClear(point, Normalized(target - point), distance - LampHousing);
    }
    return clear ? lamp.Source->LinearColor() * (falloff * clear / rays) : Vector3();
}

Vector4 Illumination::DirectLight(size_t index) const {
    const Texel& texel = atlas.Texels[index];
    const bool own = index < atlas.OwnCount();
    Vector3 light;
    for (const Lamp& lamp : hour.Lamps) {
        const Vector3 toLamp = Normalized(lamp.Position - texel.Position);
        if (const float facing = Facing(texel, toLamp); facing > 0)
            light += LampLight(lamp, StartTowards(texel, toLamp), own ? LampRays : 1, index) * facing;
    }
    // Alpha is only the share of the sun in sight, without its colour or angle, which Bounce
    // applies.
    return {light, SunVisibility(StartTowards(texel, hour.ToSun), own ? SunRays : 1, index)};
}

void Illumination::Bounce() {
    // All radiance must be ready before any texel gathers it, hence two loops; in one, the result
    // would depend on the order of the threads.
    ForEachInParallel(direct.size(), [&](size_t i) {
        const Texel& texel = atlas.Texels[i];
        const Vector3 sun = hour.SunColor * direct[i].a * Facing(texel, hour.ToSun);
        radiance[i] = texel.Albedo * (Vector3(direct[i]) + sun + indirect[i]);
    });
    const Vector3 fill = Fill();
    ForEachInParallel(direct.size(), [&](size_t i) {
        Vector4 sum;
        for (const Sight sight : visibility.From(i))
            if (sight != Buried)
                sum += Vector4(radiance[sight], 1);
        // A plain mean will do, as the rays are already spread by their cosine. Buried rays do not
        // count: with 12 of 192 buried, the sum is divided by 180. A texel without sights keeps
        // just the fill.
        indirect[i] = fill + Vector3(sum) / std::max(sum.w, 1.0f);
    });
}

void Illumination::Denoise() {
    // Read from a copy, so that no texel sees a neighbour that is already smoothed.
    const std::vector<Vector3> noisy = indirect;
    ForEachInParallel(atlas.OwnCount(), [&](size_t i) {
        if (!visibility.IsOpen(i))
            return;
        Vector4 sum(noisy[i], 1);
        atlas.ForNeighbours(i, 1, [&](size_t other) {
            if (other != i && visibility.IsOpen(other))
                sum += Vector4(noisy[other], 1) * Likeness(atlas.Texels[i], atlas.Texels[other]);
        });
        indirect[i] = Vector3(sum) / sum.w;
    });
}

void Illumination::Spread(std::vector<Vector4>& light) const {
    // Covers the whole atlas, though only the own rows are ever marked: the last own row has
    // neighbours in the surroundings, which stay unknown, so light is not read past its end.
    // Bytes, since threads could not safely write neighbouring bits of a vector<bool>.
    std::vector<uint8_t> known(atlas.Texels.size());
    for (size_t i = 0; i < light.size(); ++i)
        known[i] = visibility.IsOpen(i);
    // Each pass carries light one texel further, so it reaches three at most.
    for (int pass = 0; pass < 3; ++pass) {
        const std::vector<uint8_t> knownBefore = known;
        ForEachInParallel(light.size(), [&](size_t i) {
            if (knownBefore[i])
                return;
            Vector4 sum;
            float count = 0;
            atlas.ForNeighbours(i, 1, [&](size_t other) {
                const Texel &here = atlas.Texels[i], &there = atlas.Texels[other];
                // An unused texel takes from any known neighbour, a buried one only from used
                // texels on the same smooth surface.
                if (knownBefore[other] && (here.Size == 0 || (there.Size > 0 && Likeness(here, there) > 0))) {
                    sum += light[other];
                    ++count;
                }
            });
            if ((known[i] = count > 0))
                light[i] = sum / count;
        });
    }
}

std::vector<Vector4> Illumination::Lightmap() const {
    std::vector<Vector4> light(atlas.OwnCount());
    ForEachInParallel(light.size(), [&](size_t i) {
        // A light blur hides the steps in the edge of a shadow.
        Vector4 sum = direct[i] * 3.0f;
        // An open texel also meets itself below, so it weighs 4 in all: among eight neighbours
        // just like it, that is 4 of 12.
        float weight = 3;
        if (visibility.IsOpen(i))
            atlas.ForNeighbours(i, 1, [&](size_t other) {
                const float likeness = visibility.IsOpen(other) ? Likeness(atlas.Texels[i], atlas.Texels[other]) : 0;
                sum += direct[other] * likeness;
                weight += likeness;
            });
        light[i] = sum / weight + Vector4(indirect[i], 0);
    });
    // Last, so that the neighbours' finished light is what gets spread.
    Spread(light);
    return light;
}

}
