/*
 * Turns numbers and flags pushed in from outside into what the player sees on three kinds of
 * display. The gauge keeps moving by itself, stepping a spring towards its target each physics
 * step, while the row and the icon change only when called. Each setter of a row stores its value
 * and then redraws everything from the stored state.
 */
#include "game/beasts/FuelBeastDisplays.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextBlock.h"
#include "game/beasts/FuelBeast.h"
#include "game/economy/ResourceHelpers.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline game {

VESSEN_REGISTER(FuelBeastOutputGauge);
VESSEN_REGISTER(FuelBeastDisplayRow);
VESSEN_REGISTER(FuelBeastBlockageIcon);

void FuelBeastOutputGauge::Describe(TypeInfo<FuelBeastOutputGauge>& type) {
    type.Field("FillTransform", &FuelBeastOutputGauge::FillTransform)
        .Field("MinScale", &FuelBeastOutputGauge::MinScale)
        .Field("MaxScale", &FuelBeastOutputGauge::MaxScale)
        .Field("Rate", &FuelBeastOutputGauge::Rate)
        .Field("Pipe", &FuelBeastOutputGauge::Pipe)
        .Field("Flavor", &FuelBeastOutputGauge::Flavor)
        .ExecuteBefore<FuelBeast>();
}

// Off is a fixed mid grey, on is the colour tied to Flavor. The colour goes into the pipe's own
// property block, which is then handed back to it.
void FuelBeastOutputGauge::SetPipeOn(bool on) {
    if (!Pipe)
        return;
    Pipe->Properties().SetColor(BaseColor,
                                on ? ResourceHelpers::GetAssociatedColor(Flavor) : Color(0.5f, 0.5f, 0.5f, 1.0f));
    Pipe->SetPropertyBlock(&Pipe->Properties());
}

void FuelBeastOutputGauge::FixedUpdate() {
    // The spring steps even with no FillTransform assigned.
    amount.Step(Time::FixedDeltaTime());
    if (!FillTransform)
        return;
    Vector3 scale = FillTransform->LocalScale();
    // Only z changes. With the default scales a fill of 0.5 gives 0.2 + 0.5 × 0.8 = 0.6, so an
    // empty gauge still shows a sliver.
    scale.z = NumUtils::MapBetweenRanges(amount.CurrentValue, 0.0f, 1.0f, MinScale, MaxScale, true);
    FillTransform->SetLocalScale(scale);
}

void FuelBeastDisplayRow::Describe(TypeInfo<FuelBeastDisplayRow>& type) {
    type.Extends<SavableBehaviour>()
        .Field("RequiredRate", &FuelBeastDisplayRow::RequiredRate)
        .Field("SatisfiedColor", &FuelBeastDisplayRow::SatisfiedColor)
        .Field("UnsatisfiedColor", &FuelBeastDisplayRow::UnsatisfiedColor)
        .Field("JammedObj", &FuelBeastDisplayRow::JammedObj)
        .Field("RateObj", &FuelBeastDisplayRow::RateObj)
        .Field("RateText", &FuelBeastDisplayRow::RateText)
        .Field("RateBackground", &FuelBeastDisplayRow::RateBackground);
}

void FuelBeastDisplayRow::Awake() {
    SavableBehaviour::Awake();
    block = {};
}

// While the row is jammed the new rate is only kept; it appears when SetJammed(false) redraws.
void FuelBeastDisplayRow::UpdateRate(ResourceRate r) {
    rate = r;
    Rerender();
}

void FuelBeastDisplayRow::SetJammed(bool jam) {
    jammed = jam;
    Rerender();
}

void FuelBeastDisplayRow::Rerender() {
    if (JammedObj)
        JammedObj->SetActive(jammed);
    if (RateObj)
        RateObj->SetActive(!jammed);
    // Text and colour keep their old values while jammed, and are refreshed on the redraw that
    // clears the jam.
    if (jammed)
        return;
    if (RateText)
        RateText->SetText(fmt::format("{} / {}", rate.RatePerMinute(), RequiredRate.RatePerMinute()));
    // The comparison is strict: against a required 0.5 a second, a measured 0.5 still gets the
    // unsatisfied colour. The text shows per-minute figures, but the test uses per-second ones.
    block.SetColor(BaseColorShaderProperty,
                   rate.RatePerSecond > RequiredRate.RatePerSecond ? SatisfiedColor : UnsatisfiedColor);
    for (const Ref<MeshRenderer>& background : RateBackground)
        if (background)
            background->SetPropertyBlock(&block);
}

void FuelBeastBlockageIcon::Describe(TypeInfo<FuelBeastBlockageIcon>& type) {
    type.Field("BlockedIcon", &FuelBeastBlockageIcon::BlockedIcon)
        .Field("UnblockedIcon", &FuelBeastBlockageIcon::UnblockedIcon)
        .Field("Text", &FuelBeastBlockageIcon::Text);
}

// Writes the blocked icon unconditionally, so a ShowUnblocked made before Awake would be
// overwritten.
void FuelBeastBlockageIcon::Awake() {
    if (Text)
        Text->SetText(BlockedIcon);
}

void FuelBeastBlockageIcon::ShowUnblocked() {
    if (Text)
        Text->SetText(UnblockedIcon);
}

}
