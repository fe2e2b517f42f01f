/*
 * Lays all surfaces of a stage out in one light map and works out which spot of the world each
 * texel stands for. The scene's own surfaces are packed first and the surroundings below them;
 * only then is the width final, so the texels are allocated after both and the triangles drawn
 * into them in parallel. Within a surface, a texel goes to the triangle nearest to its centre.
 */
#include "Atlas.h"

#include "Parallel.h"
#include "engine/mesh/ShelfPacking.h"

namespace vessen::baking {
namespace {

/// Texels. A triangle claims centres this near to it, since filtering reads them too.
constexpr float Reach = 0.95f;

glm::ivec2 SizeFor(const Surface& surface) {
    // The cube root of the change in volume is the mean scale along one axis. A 20 by 10 mesh
    // scaled by 2.6 gets 60 by 30 texels, and scaled by 0.3 still 40 by 20.
    const float scale = std::cbrt(std::abs(glm::determinant(glm::mat3(surface.ToWorld))));
    const glm::ivec2 size = glm::max(surface.Mesh->LightmapSize, 1);
    // A small thing gets enough texels to show its form.
    const int least = std::max(size.x, size.y) < 24 ? 2 : 1;
    return size * Clamp(RoundToInt(scale), least, 4);
}

float Across(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The weights of the corners at the triangle's point that is nearest to the origin.
Vector3 NearestWeights(const glm::mat3x2& corners) {
    // Divided by their sum, the areas opposite the corners are the weights of the origin itself.
    // Any weight outside 0 to 1 means that the origin lies outside, and the nearest point is then
    // sought on the edges.
    const Vector3 areas(Across(corners[1], corners[2]), Across(corners[2], corners[0]), Across(corners[0], corners[1]));
    if (const Vector3 weights = areas / (areas.x + areas.y + areas.z); weights == glm::clamp(weights, 0.0f, 1.0f))
        return weights;
    Vector3 best(1, 0, 0);
    for (int from = 0; from < 3; ++from) {
        const int to = (from + 1) % 3;
        const Vector2 edge = corners[to] - corners[from];
        Vector3 weights;
        // The origin projected onto the edge and kept between its ends; the floor prevents a
        // division by zero where two corners coincide.
        weights[to] = Clamp01(-glm::dot(corners[from], edge) / std::max(LengthSquared(edge), 1e-12f));
        weights[from] = 1 - weights[to];
        if (LengthSquared(corners * weights) < LengthSquared(corners * best))
            best = weights;
    }
    return best;
}

}

Atlas::Atlas(const Stage& stage) : places(stage.Surfaces.size()) {
    Pack(stage, true);
    OwnHeight = Height;
    Pack(stage, false);
    Texels.resize(static_cast<size_t>(Width) * Height);
    // Starting at Reach keeps triangles farther away from claiming a texel. Each surface draws
    // only inside its own place, so the parallel calls can share this list and Texels.
    std::vector<float> gaps(Texels.size(), Reach);
    ForEachInParallel(places.size(), [&](size_t i) { Draw(stage.Surfaces[i], places[i], gaps); });
}

void Atlas::Pack(const Stage& stage, bool own) {
    std::vector<size_t> members;
    std::vector<glm::ivec2> sizes;
    for (size_t i = 0; i < places.size(); ++i)
        if (stage.Surfaces[i].IsOwn == own) {
            members.push_back(i);
            sizes.push_back(SizeFor(stage.Surfaces[i]));
        }
    const ShelfPacking packing = PackOnShelves(sizes);
    for (size_t i = 0; i < members.size(); ++i)
        places[members[i]] = {packing.Corners[i] + glm::ivec2(0, Height), sizes[i]};
    Width = std::max(Width, packing.Size.x);
    // An empty group still takes one row, so neither part has a height of zero.
    Height += std::max(packing.Size.y, 1);
}

void Atlas::Draw(const Surface& surface, const Place& place, std::vector<float>& gaps) {
    const MeshData& mesh = *surface.Mesh;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(surface.ToWorld)));
    for (size_t triangle = 0; triangle < mesh.Indices.size() / 3; ++triangle) {
        glm::mat3x2 uvs;
        glm::mat3 positions, normals, colors;
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t vertex = mesh.Indices[triangle * 3 + corner];
            uvs[corner] = place.Corner + mesh.LightmapUvs[vertex] * place.Size;
            positions[corner] = MultiplyPoint(surface.ToWorld, mesh.Positions[vertex]);
            normals[corner] = forNormals * mesh.Normals.at(vertex);
            colors[corner] = mesh.Colors.empty() ? Vector3(1) : Vector3(mesh.Colors[vertex].ToLinear());
        }
        const Vector3 across = Cross(positions[1] - positions[0], positions[2] - positions[0]);
        // Turned to the side of the summed vertex normals, whatever the winding.
        const Vector3 face = Normalized(across) * Sign(Dot(across, normals * Vector3(1)));
        const float texelArea = std::abs(Across(uvs[1] - uvs[0], uvs[2] - uvs[0]));
        if (texelArea < 1e-6f || face == Vector3())
            continue;

        const Surface::Finish& finish = surface.FinishOf(triangle);
        // The margin takes in centres just outside: corners from 10.3 to 12.6 give texels 9 to 13,
        // whose centres 9.5 and 13.5 are 0.8 and 0.9 away.
        const glm::ivec2 low = glm::max(glm::min(uvs[0], glm::min(uvs[1], uvs[2])) - 1.0f, place.Corner);
        const glm::ivec2 high =
            glm::min(glm::max(uvs[0], glm::max(uvs[1], uvs[2])) + 1.0f, place.Corner + place.Size - 1.0f);
        for (int y = low.y; y <= high.y; ++y)
            for (int x = low.x; x <= high.x; ++x) {
                const Vector2 centre(x + 0.5f, y + 0.5f);
                const Vector3 nearest = NearestWeights({uvs[0] - centre, uvs[1] - centre, uvs[2] - centre});
                const size_t index = static_cast<size_t>(y) * Width + x;
                const float gap = Distance(uvs * nearest, centre);
                if (gap >= gaps[index])
                    continue;
                gaps[index] = gap;
                // Just off the edge, where a neighbouring face would get in the way.
                const Vector3 weights = Lerp(nearest, Vector3(1.0f / 3), 0.004f);
                // Size is the root of world area over texel area: half a square metre on 50 texels
                // gives 0.1 m. The albedo's cap makes light fade with each bounce.
                Texels[index] = {positions * weights,
                                 Normalized(normals * weights),
                                 face,
                                 Min(finish.Albedo * (colors * weights), Vector3(0.9f)),
                                 std::sqrt(Length(across) / texelArea),
                                 finish.TwoSided};
            }
    }
}

Vector4 Atlas::ScaleOffset(size_t surface) const {
    // Relative to the own rows alone, as only those are stored as a texture, so this holds only
    // for the scene's own surfaces.
    const Vector2 whole(Width, OwnHeight);
    return {places[surface].Size / whole, places[surface].Corner / whole};
}

uint32_t Atlas::IndexAt(size_t surface, Vector2 uv) const {
    const Place& place = places[surface];
    // The clamp puts a UV of exactly 1 in the last texel: with a size of 8, 8 becomes 7.
    const glm::ivec2 cell = place.Corner + glm::clamp(uv * place.Size, Vector2(), place.Size - 1.0f);
    return cell.y * Width + cell.x;
}

}
