#pragma once

#include "engine/input/DeviceStates.h"

#include <span>

namespace vessen::inline engine {

/// The tangents of the angles from a view's axis to its four edges. Left and Down are normally negative.
struct FieldOfViewTangents {
    float Left = -1.0f, Right = 1.0f, Down = -1.0f, Up = 1.0f;
};

/// One eye's picture to draw.
struct XRView {
    TrackedPose FromHead;  ///< the eye in the head's space
    FieldOfViewTangents Tangents;
    /// An OpenGL 2D array texture, sRGB and not multisampled, for this frame only: one layer for each eye, in the order
    /// of the views. Both views name the same one.
    uint32_t ColorTexture = 0;
    int Width = 0, Height = 0;  ///< pixels
};

/// What a headset wants drawn in this frame.
struct XRFrame {
    /// Where in tracking space the head will be when the frame is seen: newer than the last fixed step's pose.
    TrackedPose Head;
    /// Left, then right. Empty when there is nothing to draw for a headset: the window then shows the camera as it is.
    std::span<const XRView> Views;
};

}
