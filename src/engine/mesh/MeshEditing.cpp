/*
 * Merges, flips, roughens and finally unwraps shapes held as parallel vertex arrays and one index
 * list. Slots are ranges of that list, and Append keeps them in order and without gaps.
 * LayOutLightmap finds the connected patches, has their rectangles packed and turns texels into
 * fractions of the packed size. It has to come last, because Append scales light-map UVs as
 * lengths.
 */
#include "engine/mesh/MeshEditing.h"

#include "engine/math/Random.h"
#include "engine/mesh/ShelfPacking.h"

#include <numeric>

namespace vessen::inline engine {
namespace {

/// Texels along one side; a longer patch is squeezed.
constexpr int LongestPatch = 500;

/// For each vertex, the lowest vertex that triangles join it to.
std::vector<uint32_t> FindPatches(const MeshData& mesh) {
    std::vector<uint32_t> parents(mesh.Positions.size());
    std::iota(parents.begin(), parents.end(), 0);
    const auto root = [&](uint32_t vertex) {
        while (parents[vertex] != vertex)
            vertex = parents[vertex] = parents[parents[vertex]];
        return vertex;
    };
    for (size_t i = 0; i < mesh.Indices.size(); ++i) {
        // i - i % 3 is the triangle's first corner, so corners 3, 4 and 5 all join corner 3.
        // Hanging the higher root under the lower makes each root the lowest vertex of its patch.
        const uint32_t a = root(mesh.Indices[i]), b = root(mesh.Indices[i - i % 3]);
        parents[std::max(a, b)] = std::min(a, b);
    }
    for (uint32_t& parent : parents)
        parent = root(parent);
    return parents;
}

}

void MeshEditing::Append(MeshData& mesh, const MeshData& part, const Matrix4& transform, const Color& tint) {
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    const glm::mat3 linear(transform), forNormals = glm::transpose(glm::inverse(linear));
    // The cube root of the volume is the mean scale, by which both kinds of UV grow: scales of 1,
    // 1 and 8 give 2. The transform must not flatten, since the normals need its inverse.
    const float volume = glm::determinant(linear), scale = std::cbrt(std::abs(volume));
    for (size_t i = 0; i < part.Positions.size(); ++i) {
        mesh.Positions.push_back(MultiplyPoint(transform, part.Positions[i]));
        mesh.Normals.push_back(Normalized(forNormals * part.Normals[i]));
        mesh.Uvs.push_back(part.Uvs[i] * scale);
        mesh.LightmapUvs.push_back(part.LightmapUvs[i] * scale);
        mesh.Colors.push_back(part.Colors[i] * tint);
    }

    mesh.Slots.resize(std::max(mesh.Slots.size(), part.Slots.size()));
    uint32_t start = 0;
    for (size_t slot = 0; slot < mesh.Slots.size(); ++slot) {
        const MeshData::Slot added = slot < part.Slots.size() ? part.Slots[slot] : MeshData::Slot();
        const auto source = part.Indices.begin() + added.FirstIndex;
        // Goes behind what the slot already holds and pushes later slots back. With 6 and 3
        // indices here and 3 and 3 in the part, slot 0 grows to 9 and slot 1 starts at 9 with 6.
        const auto copy = mesh.Indices.insert(mesh.Indices.begin() + start + mesh.Slots[slot].IndexCount, source,
                                              source + added.IndexCount);
        std::for_each_n(copy, added.IndexCount, [&](uint32_t& index) { index += first; });
        // A mirror image winds the other way.
        if (volume < 0)
            std::reverse(copy, copy + added.IndexCount);
        mesh.Slots[slot] = {start, mesh.Slots[slot].IndexCount + added.IndexCount};
        start += mesh.Slots[slot].IndexCount;
    }
}

void MeshEditing::TurnInsideOut(MeshData& mesh) {
    for (Vector3& normal : mesh.Normals)
        normal = -normal;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3)
        std::swap(mesh.Indices[i], mesh.Indices[i + 1]);
}

void MeshEditing::Roughen(MeshData& mesh, float depth, float wavelength, uint32_t seed) {
    struct Wave {
        Vector3 Number, Push;
        float Phase;
    };
    Random random(seed);
    std::array<Wave, 7> waves;
    for (Wave& wave : waves) {
        const float pitch = random.Range(0.6f, 1.6f);
        // A shorter wave pushes less, which makes all equally steep: at pitch 1.6 the push is a
        // quarter of depth, at 0.6 two thirds.
        wave = {random.OnUnitSphere() * (2 * Pi * pitch / wavelength), random.OnUnitSphere() * (0.4f * depth / pitch),
                random.Range(0.0f, 2 * Pi)};
    }
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        const Vector3 position = mesh.Positions[i];
        glm::mat3 stretch(1.0f);
        for (const Wave& wave : waves) {
            const float phase = Dot(wave.Number, position) + wave.Phase;
            mesh.Positions[i] += wave.Push * std::sin(phase);
            // Adds the derivative of this wave's push at the unmoved position. The sum maps small
            // steps on the old surface to the new one, so its inverse transpose turns the normal.
            stretch += glm::outerProduct(wave.Push * std::cos(phase), wave.Number);
        }
        mesh.Normals[i] = Normalized(glm::transpose(glm::inverse(stretch)) * mesh.Normals[i]);
    }
}

void MeshEditing::LayOutLightmap(MeshData& mesh) {
    struct Patch {
        Vector2 Low{Infinity}, High{-Infinity};
        size_t Number = 0;
    };
    const std::vector<uint32_t> roots = FindPatches(mesh);
    std::vector<Patch> patches(roots.size());
    for (const uint32_t vertex : mesh.Indices) {
        Patch& patch = patches[roots[vertex]];
        patch.Low = glm::min(patch.Low, mesh.LightmapUvs[vertex]);
        patch.High = glm::max(patch.High, mesh.LightmapUvs[vertex]);
    }

    // A patch reaches from the middle of its first texel to the middle of its last, with one texel to spare.
    std::vector<glm::ivec2> sizes;
    for (Patch& patch : patches)
        if (patch.Low.x <= patch.High.x) {
            patch.Number = sizes.size();
            // An extent of 10.3 texels becomes 11, plus 2. The corners then lie at 0.5 and 11.5,
            // which uses texels 0 to 11 and leaves texel 12 free.
            sizes.push_back(glm::clamp(glm::ivec2(glm::ceil(patch.High - patch.Low)), 1, LongestPatch) + 2);
        }
    const ShelfPacking packing = PackOnShelves(sizes);
    mesh.LightmapSize = packing.Size;
    for (size_t vertex = 0; vertex < roots.size(); ++vertex) {
        const Patch& patch = patches[roots[vertex]];
        Vector2& uv = mesh.LightmapUvs[vertex];
        // No triangle uses this vertex, so it has no rectangle, and its Number of 0 would name
        // another patch's.
        if (patch.Low.x > patch.High.x) {
            uv = {};
            continue;
        }
        // The lower limit keeps a patch without extent from dividing zero by zero.
        const Vector2 within = (uv - patch.Low) / glm::max(patch.High - patch.Low, 1e-6f);
        uv = (Vector2(packing.Corners[patch.Number]) + 0.5f + within * Vector2(sizes[patch.Number] - 2)) /
             Vector2(packing.Size);
    }
}

}
