/*
 * Turns a lever into payment of a toll and shows the result on the booth's text, face and sounds.
 * A one-time toll is paid from the stockpile when the lever engages, after which the lever is put
 * away. A continuous toll follows the lever's position in each fixed step, while TollBoothManager
 * does the charging. The booth's State and the manager's record are written together by SetActive,
 * so a difference between them tells the booth that the manager has cut the toll off.
 */
#include "game/economy/TollBooth.h"

#include "core/audio/FmodAudio.h"
#include "core/hud/HelpBubble.h"
#include "core/hud/TextCard.h"
#include "engine/render/Renderer.h"
#include "game/economy/ResourceHelpers.h"
#include "game/economy/Stockpile.h"
#include "game/economy/TollBoothManager.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline game {

VESSEN_REGISTER(TollBooth);

void TollBooth::Describe(TypeInfo<TollBooth>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("TollDescriptor", &TollBooth::TollDescriptor)
        .Field("Loc_SpawnCard", &TollBooth::Loc_SpawnCard)
        .Field("Lever", &TollBooth::Lever)
        .Field("Text", &TollBooth::Text)
        .Field("Face", &TollBooth::Face)
        .Field("Body", &TollBooth::Body)
        .Field("Tooltip", &TollBooth::Tooltip);
    // So it is restored after the manager, and sees this step's charge and this step's lever.
    type.ExecuteAfter<TollBoothManager>().ExecuteAfter<KVRLever>();
}

void TollBooth::Awake() {
    CoroutineBehaviour::Awake();
    Lever->Type = TollDescriptor->IsContinuous() ? KVRLever::LeverType::Toggle : KVRLever::LeverType::Trigger;
    Lever->OnEngage.Subscribe(this, [this] {
        PlayHere(FmodEvents::Misc_Navigator_LeverEngage);
        EngageLever();
    });
    Lever->OnDisengage.Subscribe(this, [this] { PlayHere(FmodEvents::Misc_Navigator_PlungerAttach); });
    State.Subscribe(this, [this](TollState) { UpdateText(); });
}

void TollBooth::Restore(SaveState& state) {
    CoroutineBehaviour::Restore(state);
    if (!TollDescriptor->IsPurchased())
        return;
    SetActive(true);
    if (TollDescriptor->IsContinuous()) {
        // FixedUpdate copies the lever's position into the state, so a lever left off here would
        // cancel the restored toll in the next step.
        Lever->SetValue(1.0f);
        // It was on all along, so it does not engage anew.
        Lever->CurrentLeverPosition = KVRLever::LeverPosition::On;
    } else {
        PutLeverAway();
    }
}

void TollBooth::EngageLever() {
    // A continuous toll costs nothing at the pull itself; FixedUpdate activates it and the manager
    // takes the first charge at a later deduction step.
    if (TollDescriptor->IsContinuous() || IsActive())
        return;
    if (!Stockpile::Instance().TryDeductResources(TollDescriptor->CostOneTime))
        return Refuse();
    // Reached only once the price has been deducted, so a refused booth keeps its lever and can be
    // tried again.
    SetActive(true);
    PutLeverAway();
}

void TollBooth::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    if (!TollDescriptor->IsContinuous())
        return;
    // State still says active from the last step, but the manager, which runs earlier in this one,
    // has cleared its record after a failed charge. This must be tested before the last line,
    // which would write active back from the lever.
    if (IsActive() && !TollDescriptor->IsPurchased()) {
        // The charge failed. The lever reads as on until its next step, so it is not asked in this one.
        Lever->SetValue(0.0f);
        PlayHere(FmodEvents::Player_Planting_PlantSeed);
        return SetActive(false);
    }
    // The record survived the manager's turn in this same step, so the charge shown has been paid.
    // A lever that has only just come on is not yet active here and shows no card.
    if (IsActive() && TollBoothManager::IsDeductionFrame())
        ShowCharge();
    SetActive(Lever->CurrentLeverPosition == KVRLever::LeverPosition::On);
}

void TollBooth::Update() {
    constexpr PropertyId SlideAmount("_SlideAmount");
    // The face follows the lever while it is pulled and stays fully open once active, even when a
    // one-time lever has been put away.
    Face->Properties().SetFloat(SlideAmount, IsActive() ? 1.0f : Lever->CurrentValue);
}

void TollBooth::SetActive(bool active) {
    TollBoothManager::Instance().SetTollActive(*TollDescriptor, active);
    State.SetValue(active ? TollState::Active : TollState::UnPurchased);
}

void TollBooth::UpdateText() const {
    Text->SetText(IsActive() ? "" : TollDescriptor->GetDisplayString());
}

void TollBooth::PutLeverAway() const {
    Lever->Handle->CanBeGrabbed = false;
    Lever->Handle->DetachAllHands();
    Lever->GetGameObject().SetActive(false);
    Tooltip->SetActive(false);
}

void TollBooth::Refuse() {
    constexpr float HintSeconds = 4.0f;
    FmodAudio::PlayOneShot(FmodEvents::Platforms_FrogBeast_EatReject);
    // The reject sound plays at each failed pull, but a second bubble is not stacked on one that
    // still exists.
    if (existingHelpBubble)
        return;
    const std::string hint =
        fmt::format("You do not have enough {}.", ResourceHelpers::SpriteTag(TollDescriptor->CostOneTime.Flavor));
    existingHelpBubble = HelpBubble::Spawn(Body, Axis::Up * 0.25f, hint, false, true, HintSeconds);
}

void TollBooth::ShowCharge() const {
    constexpr float CardSeconds = 2.0f;
    PlayHere(FmodEvents::Misc_TollBooth_ContinuousPurchase);
    TextCard::SpawnTemporary("-" + TollDescriptor->ChargePerDeduction().ToRichTextString(), Loc_SpawnCard->Position(),
                             CardSeconds);
}

void TollBooth::PlayHere(std::string_view sound) const {
    FmodAudio::PlayOneShot(sound, GetTransform().Position());
}

}
