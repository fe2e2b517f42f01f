/*
 * Trims a two-column key list to the rows on offer, then fits the card over the main camera's
 * view, every LateUpdate. Offers sit in one map that all cards share, keyed by a row's action
 * text, so they can be made before a card exists. Awake has to copy the full columns first,
 * because LateUpdate overwrites both text blocks with the filtered rows.
 */
#include "engine/xr/KeyCard.h"

#include "engine/render/Graphics.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/SimulatedHeadset.h"

#include <map>
#include <ranges>

namespace vessen::inline engine {
namespace {

/// Whether each row that the game has told of is offered.
std::map<std::string, bool, std::less<>>& Told() {
    static std::map<std::string, bool, std::less<>> actions;
    return actions;
}

// The rows are views into the given text, which must outlive them and stay unchanged while they
// are used.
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
    type.Field("Actions", &KeyCard::Actions).Field("AwaitOffer", &KeyCard::AwaitOffer);
    // After whatever moves the camera.
    type.ExecutionOrder(30000);
}

void KeyCard::Offer(std::string_view action, bool offered) {
    if (const auto found = Told().find(action); found != Told().end())
        found->second = offered;
    else
        Told().emplace(action, offered);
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
    // Keys and actions pair up by row number, so a skipped row leaves both columns, and rows
    // beyond the shorter column are dropped.
    for (size_t row = 0; row < std::min(keys.size(), actions.size()); ++row) {
        const auto told = Told().find(actions[row]);
        if (told != Told().end() ? !told->second : std::ranges::find(AwaitOffer, actions[row]) != AwaitOffer.end())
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
    // Top and Bottom act as slopes per metre of depth: with 1 and -1, the view is 0.4 m high at
    // 0.2 m, so a height of 1000 units gives a scale of 0.0004.
    GetTransform().SetLocalScale(Vector3((view.Top - view.Bottom) * Depth / height));
}

}
