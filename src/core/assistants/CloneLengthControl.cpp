/*
 * This lets the player choose how long the next recordings will be, by holding the clone button
 * and moving the off hand. FixedUpdate watches the button state kept by CloningTool, opens a
 * selector once the hold is long enough, and applies the option under the hand on release. A
 * choice and a restored save both go through SetLength, which writes the tool's MeasuresToRecord.
 * The clock shows that same value and exists only between OnEnable and OnDisable.
 */
#include "core/assistants/CloneLengthControl.h"

#include "core/clock/LoopingManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextBlock.h"

namespace vessen::inline core {
namespace {

constexpr PropertyId ShaderProgressProperty = "_Progress";
// The selector's option number is the index here, so this order must match the prefab: option 2
// means 4 measures, and option 3 means no limit.
constexpr std::array<std::optional<int>, 4> CloneLengths{1, 2, 4, std::nullopt};

// The reference is emptied before the object is destroyed, so calling this again does nothing and
// the null tests elsewhere hold at once.
template <class T>
void DestroyAndForget(Ref<T>& component) {
    if (const Ref<T> gone = std::exchange(component, nullptr))
        Destroy(gone->GetGameObject());
}

}

VESSEN_REGISTER(CloneLengthIndicator);
VESSEN_REGISTER(CloneLengthControl);

void CloneLengthIndicator::Describe(TypeInfo<CloneLengthIndicator>& type) {
    type.Field("ClockFace", &CloneLengthIndicator::ClockFace).Field("TextMesh", &CloneLengthIndicator::TextMesh);
}

void CloneLengthIndicator::ShowLength(std::optional<int> length) const {
    TextMesh->SetText(length ? std::to_string(*length) : "+");
}

void CloneLengthControl::Describe(TypeInfo<CloneLengthControl>& type) {
    type.Extends<SavableBehaviour>()
        .Field("SelectorPrefab", &CloneLengthControl::SelectorPrefab)
        .Field("IndicatorPrefab", &CloneLengthControl::IndicatorPrefab)
        .Method("HandleFocusChange", &CloneLengthControl::HandleFocusChange)
        .Method("CancelSelection", &CloneLengthControl::CancelSelection)
        .ExecuteAfter<CloningTool>();
}

void CloneLengthControl::Awake() {
    SavableBehaviour::Awake();
    cloningTool = GetComponent<CloningTool>();
    playerRig = GetComponent<PlayerRig>();
}

void CloneLengthControl::OnEnable() {
    indicatorInstance = Instantiate(IndicatorPrefab, {.Parent = playerRig->OffHand()->AccessoryAnchor});
    // A length set while this was disabled had no clock to appear on, so a new clock starts by
    // reading the tool.
    indicatorInstance->ShowLength(cloningTool->MeasuresToRecord);
}

void CloneLengthControl::OnDisable() {
    DestroyAndForget(indicatorInstance);
    CancelSelection();
}

void CloneLengthControl::FixedUpdate() {
    const bool down = cloningTool->CloningButtonIsDown(), held = cloningTool->CloningButtonIsLongHeld();
    const Transform& hand = playerRig->OffHand()->GetTransform();
    // The stored state is updated in every step, and the body runs only in the step where the
    // button goes down. The selector thus opens where the hand was at the press, not where it has
    // drifted to during the hold.
    if (!std::exchange(buttonWasDown, down) && down)
        handAnchor = TransformHelpers::ToWorldStruct(hand);
    if (!std::exchange(buttonWasHeld, held) && held)
        OpenSelector();
    if (!selectorInstance)
        return;

    // The selection is updated once more in the step of the release, so the hand's last position
    // counts. A negative option means that nothing is selected, and the length then stays as it
    // was.
    const int option = selectorInstance->UpdateSelection(hand.Position());
    if (held)
        return;
    CancelSelection();
    if (option >= 0)
        SetLength(CloneLengths.at(option));
}

void CloneLengthControl::OpenSelector() {
    // The selector faces halfway between the line from head to hand and the hand's own rotation: a
    // hand turned 40 degrees off that line gives a selector turned 20.
    const Quaternion fromHead = LookRotation(handAnchor.Position - playerRig->Head->GetTransform().Position());
    selectorInstance = Instantiate(
        SelectorPrefab, {.Position = handAnchor.Position, .Rotation = Slerp(fromHead, handAnchor.Rotation, 0.5f)});
}

void CloneLengthControl::CancelSelection() {
    DestroyAndForget(selectorInstance);
}

void CloneLengthControl::SetLength(std::optional<int> length) {
    cloningTool->MeasuresToRecord = length;
    if (indicatorInstance)
        indicatorInstance->ShowLength(length);
    OnSetCloneLength.Emit(length);
}

// The face runs from 1 down to 0: half a measure into a recording of 2 measures, a quarter is used
// and 0.75 remains. It shows 0 when nothing is recorded or there is no limit.
void CloneLengthControl::Update() {
    float remaining = 0.0f;
    if (const auto& stats = cloningTool->RecordingStats(); stats && cloningTool->MeasuresToRecord)
        remaining = 1.0f - static_cast<float>(stats->CurrentLength()) /
                               static_cast<float>(*cloningTool->MeasuresToRecord * LoopingManager::FramesPerMeasure());
    indicatorInstance->ClockFace->Properties().SetFloat(ShaderProgressProperty, remaining);
}

void CloneLengthControl::HandleFocusChange(bool hasFocus) {
    if (indicatorInstance)
        indicatorInstance->GetGameObject().SetActive(hasFocus);
}

void CloneLengthControl::OnApplicationFocus(bool hasFocus) {
    HandleFocusChange(hasFocus);
    // buttonWasHeld is left alone, so the same hold doesn't open the selector again.
    if (!hasFocus)
        CancelSelection();
}

void CloneLengthControl::Save(SaveState& state) {
    state.Put(EnabledSaveKey, IsEnabled());
    // A disabled control saves no length, and restoring such a state leaves the tool's present
    // length untouched.
    if (IsEnabled())
        state.Put(CloneLengthSaveKey, cloningTool->MeasuresToRecord, SaveState::AllowNull);
}

void CloneLengthControl::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    if (const std::optional<bool> enabled = state.Get<bool>(EnabledSaveKey))
        SetEnabled(*enabled);
    // An empty length is a valid saved value, meaning no limit, so the result of GetInto tells
    // whether one was saved.
    if (std::optional<int> length; state.GetInto(CloneLengthSaveKey, length, SaveState::AllowNull))
        SetLength(length);
}

}
