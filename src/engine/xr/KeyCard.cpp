#include "engine/xr/KeyCard.h"

#include "engine/render/Graphics.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/SimulatedHeadset.h"

namespace vessen::inline engine {

VESSEN_REGISTER(KeyCard);

void KeyCard::Describe(TypeInfo<KeyCard>& type) {
    type.Field("Screen", &KeyCard::Screen).Field("Keys", &KeyCard::Keys);
    type.Field("TargetRing", &KeyCard::TargetRing).Field("Status", &KeyCard::Status);
    type.Field("KeyNames", &KeyCard::KeyNames).Field("LeftHandedKeyNames", &KeyCard::LeftHandedKeyNames);
    // After whatever moves the camera.
    type.ExecutionOrder(30000);
}

void KeyCard::Awake() {
    rightHandedKeyNames = KeyNames->Text();
}

void KeyCard::LateUpdate() {
    KeyNames->SetText(SimulatedHeadset::IsLeftHanded() ? LeftHandedKeyNames : rightHandedKeyNames);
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
