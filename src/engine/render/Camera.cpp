/*
 * Keeps the enabled cameras in a list held by RenderWorld and turns a camera's settings into the
 * View that drawing works from. Enabling appends and disabling erases, so the list stays in the
 * order of enabling, which Main relies on to settle ties.
 */
#include "engine/render/Camera.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Camera);

void Camera::Describe(TypeInfo<Camera>& type) {
    type.Field("FieldOfView", &Camera::FieldOfView).Field("NearClip", &Camera::NearClip);
    type.Field("FarClip", &Camera::FarClip).Field("Orthographic", &Camera::Orthographic);
    type.Field("OrthographicSize", &Camera::OrthographicSize).Field("CullingMask", &Camera::CullingMask);
    type.Field("Background", &Camera::Background).Field("TargetTexture", &Camera::TargetTexture);
    type.Field("Priority", &Camera::Priority);
}

Ref<Camera> Camera::Main() {
    Ref<Camera> main;
    // The >= lets a later camera replace an earlier one of equal priority: of 0, 5 and 5 the third
    // wins. Null if no enabled camera lacks a target.
    for (const Ref<Camera>& camera : All())
        if (!camera->TargetTexture && (!main || camera->Priority >= main->Priority))
            main = camera;
    return main;
}

const std::vector<Ref<Camera>>& Camera::All() {
    return Service<RenderWorld>().Cameras;
}

View Camera::GetView(float aspect) const {
    // Half the height, at distance 1 for a perspective view: 90 degrees give tan(45) = 1, and an
    // aspect of 2 then puts the sides at -2 and 2.
    const float top = Orthographic ? OrthographicSize : std::tan(FieldOfView * 0.5f * DegToRad);
    return {.Position = GetTransform().Position(),
            .Rotation = GetTransform().Rotation(),
            .Left = -top * aspect,
            .Right = top * aspect,
            .Bottom = -top,
            .Top = top,
            .Near = NearClip,
            .Far = FarClip,
            .Orthographic = Orthographic,
            .CullingMask = CullingMask,
            .Background = Background};
}

glm::ivec2 Camera::PixelSize() const {
    return TargetTexture ? glm::ivec2(TargetTexture->Width(), TargetTexture->Height()) : Graphics::ScreenSize();
}

void Camera::OnEnable() {
    Service<RenderWorld>().Cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Service<RenderWorld>().Cameras, this);
}

}
