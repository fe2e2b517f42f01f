#include "engine/xr/KeyCard.h"

#include "engine/render/Graphics.h"
#include "engine/ui/TextBlock.h"

namespace vessen::inline engine {

VESSEN_REGISTER(KeyCard);

void KeyCard::Describe(TypeInfo<KeyCard>& type) {
    type.Field("Screen", &KeyCard::Screen).Field("Keys", &KeyCard::Keys);
    type.Field("TargetRing", &KeyCard::TargetRing).Field("Status", &KeyCard::Status);
    // After whatever moves the camera.
    type.ExecutionOrder(30000);
}

void KeyCard::LateUpdate() {
    constexpr float Depth = 0.2f;  // m
    const Ref<Camera> camera = Camera::Main();
    Screen->GetGameObject().SetActive(camera && !camera->Orthographic);
    if (!camera)
        return;
    const Vector2 pixels = Graphics::ScreenSize();
    const float aspect = pixels.x / pixels.y;
    const View view = camera->GetView(aspect);
    const float height = Screen->SizeDelta().y;
    Screen->SetSizeDelta({height * aspect, height});
    GetTransform().SetPose(view.Position + view.Rotation * Axis::Forward * Depth, view.Rotation);
    GetTransform().SetLocalScale(Vector3((view.Top - view.Bottom) * Depth / height));
}

}
