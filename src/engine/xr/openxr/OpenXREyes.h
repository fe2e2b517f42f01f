#pragma once

#include "engine/xr/openxr/OpenXRInstance.h"

namespace vessen::inline engine {

/// One swapchain whose images hold both eyes, the left in the first layer, and the layer that shows them.
class OpenXREyes {
public:
    static constexpr XrViewConfigurationType Stereo = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;

    OpenXREyes(const OpenXRInstance& instance, XrSession session);

    /// The pictures to draw, as seen at that time. None while the runtime does not know which way the head faces.
    std::span<const XRView> Acquire(XrSpace tracking, XrTime time, const TrackedPose& head);
    /// Hands the pictures back, and answers the layer to submit; null when none were acquired.
    const XrCompositionLayerBaseHeader* Release();

    std::optional<XRFoveation> Foveation() const { return foveation; }
    bool TrySetFoveationLevel(FoveationLevel level);

private:
    static constexpr uint32_t Count = 2;

    struct Swapchain {
        openxr::Owned<XrSwapchain> Handle;
        std::vector<uint32_t> Textures;

        uint32_t AcquireTexture() const;
    };

    /// Both eyes at the larger of their sizes, so that the GPU can draw them in one pass.
    void MakeSwapchain(std::span<const XrViewConfigurationView> sizes, int64_t format);

    const OpenXRInstance& instance;
    XrSession session;
    Swapchain swapchain;
    std::array<XRView, Count> views;
    std::array<XrCompositionLayerProjectionView, Count> projections{};
    XrCompositionLayerProjection layer{XR_TYPE_COMPOSITION_LAYER_PROJECTION};
    std::optional<XRFoveation> foveation;
    bool acquired = false;
};

}
