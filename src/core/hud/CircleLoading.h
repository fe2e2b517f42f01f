/*
 * Declares a component that keeps one property block and reuses it for every progress value it
 * shows.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace vessen::inline core {

/// A ring that fills.
class CircleLoading final : public Component {
public:
    Ref<Renderer> QuadRenderer;

    static void Describe(TypeInfo<CircleLoading>& type);

    /// 0 to 1.
    void SetProgress(float progress);

private:
    PropertyBlock block;
};

}
