#pragma once

#include "engine/render/DrawItem.h"

namespace vessen::inline engine {

/// Merges what never moves into one mesh for each material and light map. A batch is made anew whenever its members
/// change, so objects may come, go and swap their light freely, at a cost.
///
/// A batch's blend shape holds what shaders need for their patterns instead: each vertex's scaled place in its own
/// mesh.
class StaticBatches {
public:
    /// Every member is offered for every picture, in sight or not.
    void Offer(const DrawItem& item, bool inSight);
    /// Adds the items that draw the members in sight, and forgets the offers.
    void Finish(std::vector<DrawItem>& items);

private:
    struct Member {
        DrawItem Item;
        bool InSight;
        /// Where it lies, as a key that keeps what lies near together.
        uint64_t Place;
    };
    /// What a batch was made from.
    struct Source {
        uint64_t Renderer, Shape;
        uint32_t ShapeVersion, FirstIndex;
        Vector4 LightmapScaleOffset;
        Matrix4 ToWorld;

        bool operator==(const Source&) const = default;
    };
    struct Batch {
        std::vector<Member> Offered;
        std::vector<Source> Sources;
        /// Made anew from its sources, so only the GPU keeps it.
        Mesh Merged;

        Batch() { Merged.GpuOnly = true; }
    };

    static void Refresh(Batch& batch);
    static void AddRuns(const Batch& batch, std::vector<DrawItem>& items);

    /// By the serials of material and light map.
    std::map<std::pair<uint64_t, uint64_t>, Batch> batches;
};

}
