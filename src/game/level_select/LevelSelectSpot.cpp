/*
 * Raises and labels a globe spot once its room is revealed, and keeps its icon, label and groove
 * up to date. Awake remembers the placed position and sinks the spot; Reveal later lights the
 * groove if there is one, waits for it, raises the spot to that position and spawns the label.
 * LightUp moves the groove's target, a spring follows it in FixedUpdate, and Update hands the
 * result to the renderer. The unvisited icon is worked out afresh when something it depends on
 * changes, such as the time of day.
 */
#include "game/level_select/LevelSelectSpot.h"

#include "core/audio/FmodAudio.h"
#include "core/serialization/CoreUtils.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextBlock.h"
#include "game/level_select/LevelSelector.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformCost.h"
#include "game/platforms/PlatformNameTable.h"

namespace vessen::inline game {

VESSEN_REGISTER(LevelSelectSpot);
VESSEN_REGISTER_AS(LevelSelectSpot::Params, "LevelSelectSpotParams");
VESSEN_REGISTER(LevelSelectSpotLabel);
VESSEN_REGISTER(LevelSelectGroove);
VESSEN_REGISTER(ImportedGlobeSpot);
VESSEN_REGISTER(LevelSelectSpotUnvisited);

void LevelSelectSpot::Params::Describe(TypeInfo<Params>& type) {
    type.Field("EditorGuiStyle", &Params::EditorGuiStyle).Field("PlatformNames", &Params::PlatformNames);
}

void LevelSelectSpot::Describe(TypeInfo<LevelSelectSpot>& type) {
    type.Field("Level", &LevelSelectSpot::Level)
        .Field("Activated", &LevelSelectSpot::Activated)
        .Field("LabelPrefab", &LevelSelectSpot::LabelPrefab)
        .Field("UnvisitedIcon", &LevelSelectSpot::UnvisitedIcon);
}

void LevelSelectSpot::Awake() {
    // A spot without a valid scene switches itself off, which also keeps the globe from locking on
    // to it.
    if (!Level.PlatformScene.IsValid())
        return GetGameObject().SetActive(false);
    raisedPosition = GetTransform().LocalPosition();
    // The holder's +Z points outwards, so a spot placed at z = 0.05 sinks to z = -0.25.
    GetTransform().SetLocalPosition(raisedPosition + Vector3(0.0f, 0.0f, -SunkDepth));
    UpdateUnvisitedIcon();
}

Ref<PlatformCost> LevelSelectSpot::GetCost() const {
    const Ref<Platform> room = Level.PlatformObject();
    // A missing room throws, as an empty result already means that the room is free.
    if (!room)
        throw ContentError("The globe's spot for [{}] names no room of the registry", RoomName());
    return room->GetComponent<PlatformCost>();
}

void LevelSelectSpot::UpdateUnvisitedIcon() const {
    if (!UnvisitedIcon)
        return;
    const Ref<Platform> room = Level.PlatformObject();
    UnvisitedIcon->SetActive(Activated && room && !room->IsVisited &&
                             VessenLightingManager::TimeOfDay() == TimeOfDay::Day);
}

Routine LevelSelectSpot::Reveal(bool suppressAudio) {
    if (Activated)
        co_return;
    // Set before the first wait, so that a second call while the groove lights ends at once and
    // spawns no second label. From this moment, before the rise, the pointer can stick to the spot
    // and saves count its room.
    Activated = true;
    if (const Ref<ImportedGlobeSpot> imported = GetTransform().Parent()->GetComponent<ImportedGlobeSpot>();
        imported && imported->ClosestCurve) {
        imported->ClosestCurve->LightUp(imported->PositionAlongCurve);
        co_await WaitUtils::WaitForSecondsFixed(GrooveSeconds);
    }
    Tweens::LocalMove(GetTransform(), raisedPosition, RiseSeconds);
    if (!suppressAudio)
        FmodAudio::PlayOneShot(FmodEvents::Misc_Navigator_TokenSnap, GetTransform().Position());
    ShowLabel();
    UpdateUnvisitedIcon();
    shown = true;
}

void LevelSelectSpot::ShowLabel() {
    // Spawned under the spot, so that it is carried along by the rise and by the globe's turns.
    const auto label = CoreUtils::SpawnPrefab(LabelPrefab, {}, {},
                                              {.Parent = GetTransform(), .CoordinateSpace = CoreUtils::Space::Self})
                           ->GetComponentInChildren<LevelSelectSpotLabel>();
    const Ref<PlatformCost> cost = GetCost();
    const bool unpaid = cost && !cost->Satisfied();
    label->CostLabel->GetGameObject().SetActive(unpaid);
    if (unpaid) {
        label->CostLabel->SetText(cost->Cost.ToRichTextString());
        const Ref<TextBlock> costLabel = label->CostLabel;
        // The subscription belongs to the cost label, the one object its callback touches, rather
        // than to the spot.
        cost->OnSatisfiedChanged.Subscribe(costLabel, [costLabel](bool paid) {
            if (paid)
                costLabel->GetGameObject().SetActive(false);
        });
    }
    const PlatformNameTable::Entry* name = Params::Instance().PlatformNames->FindByReferenceName(RoomName());
    if (!name)
        throw ContentError("The room [{}] has no display name", RoomName());
    label->NameLabel->SetText(name->DisplayName);
}

void LevelSelectSpotLabel::Describe(TypeInfo<LevelSelectSpotLabel>& type) {
    type.Field("NameLabel", &LevelSelectSpotLabel::NameLabel).Field("CostLabel", &LevelSelectSpotLabel::CostLabel);
}

void LevelSelectSpotLabel::FixedUpdate() {
    // Written again on each step, as the globe's turn would otherwise tilt the label along with
    // its parent.
    GetTransform().SetRotation(LookRotation(GetTransform().Parent()->Forward(), Axis::Up));
}

void LevelSelectGroove::Describe(TypeInfo<LevelSelectGroove>&) {}

void LevelSelectGroove::Awake() {
    groove = GetComponentInChildren<Renderer>();
}

void LevelSelectGroove::LightUp(float positionAlongCurve) {
    // A spot at 2.0 moves the target to 2.1; one at 1.2 then asks for 1.3 and changes nothing.
    spring.TargetValue = std::max(spring.TargetValue, positionAlongCurve + Overshoot);
}

void LevelSelectGroove::FixedUpdate() {
    spring.Step(Time::FixedDeltaTime());
}

void LevelSelectGroove::Update() {
    constexpr PropertyId Distance("_Distance");
    // The spring moves at the fixed rate, while its value goes to the renderer once a frame. A
    // groove without a renderer still keeps its lit length.
    if (groove)
        groove->Properties().SetFloat(Distance, spring.CurrentValue);
}

void ImportedGlobeSpot::Describe(TypeInfo<ImportedGlobeSpot>& type) {
    type.Field("ClosestCurve", &ImportedGlobeSpot::ClosestCurve)
        .Field("PositionAlongCurve", &ImportedGlobeSpot::PositionAlongCurve);
}

void LevelSelectSpotUnvisited::Awake() {
    VessenLightingManager::OnTimeOfDayChange().Subscribe(this, [this](TimeOfDay) {
        // Inactive objects are searched too, because the icon may be switched off when day begins,
        // which is just when it may have to appear.
        if (const Ref<LevelSelectSpot> spot = GetComponentInParent<LevelSelectSpot>(Inactive::Include))
            spot->UpdateUnvisitedIcon();
    });
}

}
