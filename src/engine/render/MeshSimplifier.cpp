/*
 * Simplifies each slot by itself with meshoptimizer, then joins the remaining indices and drops
 * the vertices that none of them use. Simplify runs Compact once for the whole mesh, and Pick
 * applies its list to every vertex attribute, so all of them stay in step.
 */
#include "engine/render/MeshSimplifier.h"

#include <meshoptimizer.h>

namespace vessen::inline engine {

namespace {

/// Each vertex that the indices use, once, in the order of first use; the indices are renumbered to match.
std::vector<uint32_t> Compact(std::vector<uint32_t>& indices, size_t vertexCount) {
    constexpr uint32_t Unused = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> renumbered(vertexCount, Unused), used;
    for (uint32_t& index : indices) {
        // Indices 7, 3, 7 become 0, 1, 0, and used holds 7, 3.
        if (renumbered[index] == Unused) {
            renumbered[index] = static_cast<uint32_t>(used.size());
            used.push_back(index);
        }
        index = renumbered[index];
    }
    return used;
}

template <class T>
std::vector<T> Pick(const std::vector<T>& values, const std::vector<uint32_t>& used) {
    std::vector<T> picked;
    // An attribute that the mesh lacks stays empty instead of being read out of range.
    if (!values.empty())
        for (const uint32_t index : used)
            picked.push_back(values.at(index));
    return picked;
}

}

SimplifiedMesh Simplify(const MeshData& mesh, float relativeError) {
    const std::vector<MeshData::Slot> slots = mesh.Slots.empty() ? std::vector{mesh.Whole()} : mesh.Slots;
    // Calling front() on an empty vector is undefined, hence the null.
    const float* const positions = mesh.Positions.empty() ? nullptr : &mesh.Positions.front().x;
    const size_t vertexCount = mesh.Positions.size();

    SimplifiedMesh result;
    MeshData& simplified = result.Data;
    float worst = 0.0f;
    for (const MeshData::Slot& slot : slots) {
        const uint32_t* const indices = mesh.Indices.data() + slot.FirstIndex;
        // Room for all the slot's indices, since simplification may remove none; the resize below
        // cuts it to what was written.
        std::vector<uint32_t> kept(slot.IndexCount);
        float error = 0.0f;
        // The target of 0 indices asks for as few as possible, so that the error limit decides
        // where it stops.
        kept.resize(meshopt_simplify(kept.data(), indices, slot.IndexCount, positions, vertexCount, sizeof(Vector3), 0,
                                     relativeError, 0, &error));
        worst = std::max(worst, error);
        // Has to come before the insert, while the size is still where this slot's run begins.
        // Slots that keep 30 and 12 indices become {0, 30} and {30, 12}.
        simplified.Slots.push_back(
            {static_cast<uint32_t>(simplified.Indices.size()), static_cast<uint32_t>(kept.size())});
        simplified.Indices.insert(simplified.Indices.end(), kept.begin(), kept.end());
    }
    // A mesh without slots was treated as one run; its copy goes without them too.
    if (mesh.Slots.empty())
        simplified.Slots.clear();
    // The errors are shares of the mesh's size: 0.01 on a mesh of scale 2 makes 0.02 units.
    result.Error = vertexCount == 0 ? 0.0f : worst * meshopt_simplifyScale(positions, vertexCount, sizeof(Vector3));

    // Waits until all slots are joined, as they may share vertices and need one common numbering.
    const std::vector<uint32_t> used = Compact(simplified.Indices, vertexCount);
    simplified.Positions = Pick(mesh.Positions, used);
    simplified.Normals = Pick(mesh.Normals, used);
    simplified.Uvs = Pick(mesh.Uvs, used);
    simplified.LightmapUvs = Pick(mesh.LightmapUvs, used);
    simplified.LightmapSize = mesh.LightmapSize;
    simplified.Colors = Pick(mesh.Colors, used);
    simplified.BlendPositions = Pick(mesh.BlendPositions, used);
    simplified.BlendNormals = Pick(mesh.BlendNormals, used);
    return result;
}

}
