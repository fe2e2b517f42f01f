#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/View.h"

namespace vessen::inline engine {

/// Finds what a view sees among the enabled renderers.
class DrawList {
public:
    void Collect(const View& view);

    /// In no order.
    std::vector<DrawItem>& Items() { return items; }
    /// The small, solid things that may move, in sight or not.
    const std::vector<Bounds>& ShadowCasters() const { return casters; }

private:
    void Add(Renderer& renderer, const View& view, const Frustum& frustum);
    static bool CanMerge(Renderer& renderer, const DrawItem& item);

    std::vector<DrawItem> items;
    std::vector<Bounds> casters;
    StaticBatches batches;
};

}
