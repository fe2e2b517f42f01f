/*
 * While CloningTool records, this counts the measures on the clock owned by CloneLengthControl and
 * makes the number jump at each new length. FixedUpdate notices the start of a recording by
 * comparing with the previous step, while the end arrives through OnStopRecording. That handler
 * puts the clock's text back and, for a completed recording, sends the last count floating
 * upwards.
 */
#include "core/assistants/CloneLengthUI.h"

#include "core/hud/TextCard.h"
#include "engine/animation/Tweens.h"

namespace vessen::inline core {
namespace {

constexpr float BumpSpeed = 8.0f;  // 1/s

}

VESSEN_REGISTER(CloneLengthUI);

void CloneLengthUI::Describe(TypeInfo<CloneLengthUI>& type) {
    type.Field("ScaleSpring", &CloneLengthUI::ScaleSpring).ExecuteAfter<CloneLengthControl>();
}

void CloneLengthUI::Awake() {
    cloneTool = GetComponent<CloningTool>();
    cloneLengthControl = GetComponent<CloneLengthControl>();
}

void CloneLengthUI::OnEnable() {
    stopRecordingSubscription =
        cloneTool->OnStopRecording.Subscribe(this, [this](bool madeClone) { OnStopRecording(madeClone); });
}

void CloneLengthUI::FixedUpdate() {
    if (!cloneLengthControl->IsEnabled())
        return;
    if (const auto& stats = cloneTool->RecordingStats()) {
        if (!wasCloning)
            BeginCounting();
        Count(stats->CurrentMeasures());
    }
    ScaleSpring.Step(Time::FixedDeltaTime());
    wasCloning = cloneTool->IsRecording();
}

void CloneLengthUI::BeginCounting() {
    // Count reacts only to lengths above this one. With a limit of 4, the lengths 1, 2 and 4 leave
    // the text alone, while without a limit the first step already shows 1.
    prevMeasures = cloneTool->MeasuresToRecord.value_or(0);
    if (!cloneTool->MeasuresToRecord) {
        ScaleSpring.TargetValue = ScaleSpring.CurrentValue = 1.0f;
        ScaleSpring.CurrentVelocity = BumpSpeed;
    }
}

void CloneLengthUI::Count(int measures) {
    if (prevMeasures < measures) {
        prevMeasures = measures;
        // Only the speed is set, so the number swells and the spring then draws it back to its
        // target.
        ScaleSpring.CurrentVelocity = BumpSpeed;
        cloneLengthControl->IndicatorInstance()->ShowLength(measures);
    }
    ScaleText(ScaleSpring.CurrentValue);
}

void CloneLengthUI::OnStopRecording(bool madeClone) {
    // The clock is gone once the control is disabled, though a recording can still end after that.
    if (!cloneLengthControl->IndicatorInstance())
        return;
    cloneLengthControl->IndicatorInstance()->ShowLength(cloneTool->MeasuresToRecord);
    ScaleText(1.0f);
    if (madeClone) {
        ScaleSpring.TargetValue = 0.0f;
        ShowCard();
    }
}

void CloneLengthUI::ScaleText(float factor) const {
    // The template's scale, since the clock itself exists only while the control is enabled.
    const Vector3& resting = cloneLengthControl->IndicatorPrefab->TextMesh->GetTransform().LocalScale();
    cloneLengthControl->IndicatorInstance()->TextMesh->GetTransform().SetLocalScale(resting * factor);
}

void CloneLengthUI::ShowCard() const {
    const Vector3 start = cloneLengthControl->IndicatorInstance()->TextMesh->GetTransform().Position();
    const Ref<TextCard> card =
        TextCard::SpawnTemporary(std::to_string(prevMeasures), start, 3.0f, 28.0f, {}, {}, false);
    Transform& place = card->GetTransform();
    // Both heights are measured from the start, so the card rises 0.27 in all. It shrinks to
    // nothing during the second move, and after 2 seconds it is handed back.
    Sequence::Create()
        .Append(Tweens::MoveY(place, start.y + 0.17f, 1.2f))
        .Append(Tweens::MoveY(place, start.y + 0.27f, 0.8f))
        .Join(Tweens::Scale(place, Vector3(), 0.8f))
        .OnComplete([card] { TextCard::Return(card); });
}

}
