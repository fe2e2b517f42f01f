#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Gives the camera on its object a plain colour in place of the sky.
class CameraBackgroundOverride final : public Component {
public:
    Color BackgroundColor;

    static void Describe(TypeInfo<CameraBackgroundOverride>& type);

private:
    void Awake() override;
};

}
