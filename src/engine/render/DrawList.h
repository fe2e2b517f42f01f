#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/View.h"

namespace vessen::inline engine {

/// Finds what a view sees among the enabled renderers, or either eye of a pair: what is drawn in one pass for both.
class DrawList {
public:
    void Collect(std::span<const View> views);

    /// In no order.
    std::vector<DrawItem>& Items() { return items; }
    /// The small, solid things that may move, in sight or not.
    const std::vector<Bounds>& ShadowCasters() const { return casters; }

private:
    /// `view` stands between the eyes, and chooses levels of detail and the order of what is translucent.
    void Add(Renderer& renderer, const View& view, std::span<const Frustum> frustums);
    static bool CanMerge(Renderer& renderer, const DrawItem& item);

    std::vector<DrawItem> items;
    std::vector<Bounds> casters;
    std::vector<Frustum> frustums;
    StaticBatches batches;
};

}
