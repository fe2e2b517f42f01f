#include "engine/xr/KeyCard.h"

#include "engine/render/Graphics.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/SimulatedHeadset.h"

#include <ranges>
#include <set>

namespace vessen::inline engine {
namespace {

std::set<std::string, std::less<>>& Withheld() {
    static std::set<std::string, std::less<>> actions;
    return actions;
}

std::vector<std::string_view> Rows(std::string_view text) {
    std::vector<std::string_view> rows;
    for (const auto row : std::views::split(text, '\n'))
        rows.emplace_back(row.begin(), row.end());
    return rows;
}

}

VESSEN_REGISTER(KeyCard);

void KeyCard::Describe(TypeInfo<KeyCard>& type) {
    type.Field("Screen", &KeyCard::Screen).Field("Keys", &KeyCard::Keys);
    type.Field("TargetRing", &KeyCard::TargetRing).Field("Status", &KeyCard::Status);
    type.Field("KeyNames", &KeyCard::KeyNames).Field("LeftHandedKeyNames", &KeyCard::LeftHandedKeyNames);
    type.Field("Actions", &KeyCard::Actions);
    // After whatever moves the camera.
    type.ExecutionOrder(30000);
}

void KeyCard::Offer(std::string_view action, bool offered) {
    if (offered) {
        if (const auto found = Withheld().find(action); found != Withheld().end())
            Withheld().erase(found);
    } else {
        Withheld().emplace(action);
    }
}

void KeyCard::Awake() {
    rightHandedKeyNames = KeyNames->Text();
    allActions = Actions->Text();
}

void KeyCard::LateUpdate() {
    const std::vector<std::string_view> keys =
        Rows(SimulatedHeadset::IsLeftHanded() ? LeftHandedKeyNames : rightHandedKeyNames);
    const std::vector<std::string_view> actions = Rows(allActions);
    std::string keyColumn, actionColumn;
    for (size_t row = 0; row < std::min(keys.size(), actions.size()); ++row) {
        if (Withheld().contains(actions[row]))
            continue;
        if (row > 0) {
            keyColumn += '\n';
            actionColumn += '\n';
        }
        keyColumn.append(keys[row]);
        actionColumn.append(actions[row]);
    }
    KeyNames->SetText(keyColumn);
    Actions->SetText(actionColumn);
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
