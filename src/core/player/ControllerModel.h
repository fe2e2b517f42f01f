/*
 * Pairs an enum of controller regions with a component that holds one renderer for each, besides
 * the model and its labels.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace vessen::inline core {

// RendererForRegion uses these values as indices, so a change of order must be made there too.
enum class ControllerRegion { PrimaryButton, SecondaryButton, MenuButton, GripButton, TriggerButton, Thumbstick };
VESSEN_ENUM(ControllerRegion, PrimaryButton, SecondaryButton, MenuButton, GripButton, TriggerButton, Thumbstick);

/// The parts of a drawn controller, for lessons to point at.
class ControllerModel final : public Component {
public:
    Ref<Renderer> PrimaryButton, SecondaryButton, MenuButton, GripButton, TriggerButton, Thumbstick;
    Ref<GameObject> Model, Labels, MainHandLabels, OffHandLabels;

    static void Describe(TypeInfo<ControllerModel>& type);

    Ref<Renderer> RendererForRegion(ControllerRegion region) const;
};

}
