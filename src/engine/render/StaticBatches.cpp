/*
 * Offer files each item under its material and light map, and Finish turns those offers into draw
 * items. For each batch it sorts the members, lets Refresh rebuild the merged mesh if they differ
 * from last time, and lets AddRuns pick the index ranges in sight. Sorting comes first because
 * Append lays out the indices in that order and AddRuns counts through them in the same order.
 */
#include "engine/render/StaticBatches.h"

namespace vessen::inline engine {

namespace {

/// Indices. Drawing this many that are out of sight costs less than another draw call.
constexpr uint32_t LongestGap = 8000;
constexpr float PlaceCell = 0.5f;  ///< m

/// Interleaves the bits of the cells that a point lies in along each axis, so that what lies near sorts near.
uint64_t PlaceKey(const Vector3& point) {
    // Three axes of 21 bits make 63, which fits the key. Half the range is added so that negative
    // cells sort below positive ones: x = -0.3 lies in cell -1 and becomes 1048575, x = 0 becomes
    // 1048576. Beyond about 524 km the cells are clamped.
    constexpr int Bits = 21;
    const glm::ivec3 cell =
        glm::clamp(glm::ivec3(glm::floor(point / PlaceCell)) + (1 << (Bits - 1)), 0, (1 << Bits) - 1);
    uint64_t key = 0;
    for (int bit = Bits - 1; bit >= 0; --bit)
        for (int axis = 0; axis < 3; ++axis)
            key = key << 1 | static_cast<uint64_t>(cell[axis] >> bit & 1);
    return key;
}

void Append(MeshData& merged, const DrawItem& item) {
    const MeshData& data = item.Shape->Data();
    const auto indices = std::span(data.Indices).subspan(item.Range.FirstIndex, item.Range.IndexCount);
    // Only the vertices from the lowest to the highest index used are copied, and indices are
    // shifted to match. With 100 vertices merged already, 10, 12, 11 become 100, 102, 101. The
    // range must not be empty, since minmax needs an element.
    const auto [first, last] = std::ranges::minmax(indices);
    const auto base = static_cast<uint32_t>(merged.Positions.size());
    for (const uint32_t index : indices)
        merged.Indices.push_back(base + index - first);
    // Mirroring turns triangles inside out. Reversing the indices, 0 1 2 3 4 5 to 5 4 3 2 1 0,
    // flips each winding back and leaves their count as it was.
    if (item.IsMirrored())
        std::reverse(merged.Indices.end() - std::ssize(indices), merged.Indices.end());

    // The inverse transpose keeps normals upright on their surfaces under uneven scale.
    const glm::mat3 axes(item.ToWorld), normalToWorld = glm::transpose(glm::inverse(axes));
    const Vector3 scale(Length(axes[0]), Length(axes[1]), Length(axes[2]));
    // No two planks are cut from the same place in the tree.
    const Vector3 patternShift = glm::fract(Dot(item.Center, {3.17f, 5.71f, 7.39f}) * Vector3(1.0f, 1.7f, 2.3f)) * 4.0f;
    // Each member has its own part of the light map, but a merged draw cannot switch between them,
    // so scale and offset go into the vertices.
    const Vector4 map = item.LightmapScaleOffset;
    for (size_t i = first; i <= last; ++i) {
        merged.Positions.push_back(MultiplyPoint(item.ToWorld, data.Positions.at(i)));
        merged.Normals.push_back(Normalized(normalToWorld * (data.Normals.empty() ? Axis::Back : data.Normals.at(i))));
        merged.Uvs.push_back(data.Uvs.empty() ? Vector2() : data.Uvs.at(i));
        const Vector2 lightmapUv = data.LightmapUvs.empty() ? Vector2() : data.LightmapUvs.at(i);
        merged.LightmapUvs.push_back(lightmapUv * Vector2(map.x, map.y) + Vector2(map.z, map.w));
        merged.Colors.push_back(data.Colors.empty() ? Color::White : data.Colors.at(i));
        merged.BlendPositions.push_back(data.Positions[i] * scale + patternShift);
    }
}

}

void StaticBatches::Offer(const DrawItem& item, bool inSight) {
    batches[{item.Surface->Serial(), item.Lightmap ? item.Lightmap->Serial() : 0}].Offered.push_back(
        {item, inSight, PlaceKey(item.Center)});
}

void StaticBatches::Finish(std::vector<DrawItem>& items) {
    // A batch that got no offers since the last Finish goes, and its merged mesh with it.
    std::erase_if(batches, [](const auto& entry) { return entry.second.Offered.empty(); });
    for (auto& [key, batch] : batches) {
        // What lies together comes into sight together, so that the members in sight make few runs.
        std::ranges::sort(batch.Offered, {}, [](const Member& member) {
            // Renderer and slot break ties. Without them, members with equal places could swap
            // between pictures and force a rebuild.
            return std::tuple(member.Place, member.Item.Order.Renderer, member.Item.Order.Slot);
        });
        Refresh(batch);
        AddRuns(batch, items);
        batch.Offered.clear();
    }
}

void StaticBatches::Refresh(Batch& batch) {
    const auto sourceOf = [](const Member& member) {
        const DrawItem& item = member.Item;
        return Source{item.Order.Renderer,   item.Shape->Serial(),     item.Shape->Version(),
                      item.Range.FirstIndex, item.LightmapScaleOffset, item.ToWorld};
    };
    // Sight is not part of a source, so turning the camera alone rebuilds nothing.
    if (std::ranges::equal(batch.Offered, batch.Sources, {}, sourceOf))
        return;
    batch.Sources.clear();
    MeshData& merged = batch.Merged.Refill();
    for (const Member& member : batch.Offered) {
        batch.Sources.push_back(sourceOf(member));
        Append(merged, member.Item);
    }
}

void StaticBatches::AddRuns(const Batch& batch, std::vector<DrawItem>& items) {
    DrawItem* run = nullptr;
    uint32_t end = 0;
    for (const auto& [item, inSight, place] : batch.Offered) {
        // Hidden members advance the position too, as their indices are in the merged mesh.
        const uint32_t start = std::exchange(end, end + item.Range.IndexCount);
        if (!inSight)
            continue;
        // With 3000 indices in sight on either side, a hidden stretch of 6000 is drawn along in
        // one run of 12000, while one of 9000 splits it in two.
        if (!run || start - (run->Range.FirstIndex + run->Range.IndexCount) > LongestGap)
            run = &items.emplace_back(DrawItem{.Shape = &batch.Merged,
                                               .Range = {start, 0},
                                               .Surface = item.Surface,
                                               .Lightmap = item.Lightmap,
                                               .Merged = true,
                                               .Queue = item.Queue});
        run->Range.IndexCount = end - run->Range.FirstIndex;
        // A run is as far as it reaches, so that water and hills are drawn after the walls that hide them.
        const float reach = Length(MultiplyVector(item.ToWorld, item.Shape->LocalBounds().Extents));
        run->Order.Nearness = std::min(run->Order.Nearness, item.Order.Nearness - reach);
    }
}

}
