/*
 * Registers the parts of a controller model as fields and finds the renderer that belongs to a
 * region.
 */
#include "core/player/ControllerModel.h"

namespace vessen::inline core {

VESSEN_REGISTER(ControllerModel);

void ControllerModel::Describe(TypeInfo<ControllerModel>& type) {
    type.Field("PrimaryButton", &ControllerModel::PrimaryButton)
        .Field("SecondaryButton", &ControllerModel::SecondaryButton)
        .Field("MenuButton", &ControllerModel::MenuButton)
        .Field("GripButton", &ControllerModel::GripButton)
        .Field("TriggerButton", &ControllerModel::TriggerButton)
        .Field("Thumbstick", &ControllerModel::Thumbstick)
        .Field("Model", &ControllerModel::Model)
        .Field("Labels", &ControllerModel::Labels)
        .Field("MainHandLabels", &ControllerModel::MainHandLabels)
        .Field("OffHandLabels", &ControllerModel::OffHandLabels);
}

Ref<Renderer> ControllerModel::RendererForRegion(ControllerRegion region) const {
    // Must list the renderers in the order of ControllerRegion, whose value is the index:
    // GripButton is 3 and picks the fourth entry.
    const std::array regions{PrimaryButton, SecondaryButton, MenuButton, GripButton, TriggerButton, Thumbstick};
    // The cast turns a negative value into a huge one, so this single test catches both ends.
    if (static_cast<size_t>(region) >= regions.size())
        throw Error("Invalid enum (argument [region]).");
    return regions[static_cast<size_t>(region)];
}

}
