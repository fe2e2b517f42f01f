/*
 * Shows the state of challenges in the room, as a prize case that opens and as wires that fill.
 * Callbacks on a challenge's Satisfied signal only set spring targets, and each FixedUpdate steps
 * the spring and applies its value to the screen or the material. The motion therefore always runs
 * through the springs and never jumps when a challenge changes.
 */
#include "prototype/production/Signals.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/goals/Challenges.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "utilities/materials/MaterialPropertyOverride.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(PrizeBox);
VESSEN_REGISTER(SignalWire);
VESSEN_REGISTER(SignalChallengeItem);

void PrizeBox::Describe(TypeInfo<PrizeBox>& type) {
    type.Field("ChallengeItemsRequired", &PrizeBox::ChallengeItemsRequired)
        .Field("Screen", &PrizeBox::Screen)
        .Field("ScreenCollider", &PrizeBox::ScreenCollider)
        .Field("GrabbablePrize", &PrizeBox::GrabbablePrize)
        .Field("ScreenClosedHeight", &PrizeBox::ScreenClosedHeight)
        .Field("ScreenOpenHeight", &PrizeBox::ScreenOpenHeight)
        .Field("Lift", &PrizeBox::Lift);
}

void PrizeBox::Awake() {
    // Value and target start equal, so the screen rests closed and does not slide at the start.
    Lift.CurrentValue = Lift.TargetValue = ScreenClosedHeight;
    // The value sent is ignored, because one item's state does not decide the case; Refresh asks
    // them all again.
    for (const Ref<ChallengeItem>& item : ChallengeItemsRequired)
        item->Satisfied.Subscribe(this, [this](bool) { Refresh(); });
    TriggerStreams& screen = TriggerStreams::Of(*ScreenCollider);
    screen.OnEnter.Subscribe(this, [this](Ref<Collider> other) {
        if (IsPrize(*other)) {
            prizeInScreen = true;
            Refresh();
        }
    });
    screen.OnExit.Subscribe(this, [this](Ref<Collider> other) {
        if (IsPrize(*other)) {
            prizeInScreen = false;
            Refresh();
        }
    });
}

bool PrizeBox::IsPrize(const Collider& collider) const {
    // Without the first test, an unset prize would equal the null found for a collider that has no
    // interactable above it.
    return GrabbablePrize && collider.GetComponentInParent<KVRInteractable>() == GrabbablePrize;
}

bool PrizeBox::AllSatisfied() const {
    // An empty list counts as satisfied.
    return std::ranges::all_of(ChallengeItemsRequired,
                               [](const Ref<ChallengeItem>& item) { return item->Satisfied.Value(); });
}

void PrizeBox::Refresh() {
    const bool open = AllSatisfied();
    Lift.TargetValue = open ? ScreenOpenHeight : ScreenClosedHeight;
    // Changed only while the prize is behind the screen. The exit callback clears the flag before
    // it calls Refresh, so a prize that was taken out stays grabbable even if a challenge later
    // fails.
    if (GrabbablePrize && prizeInScreen)
        GrabbablePrize->CanBeGrabbed = open;
}

void PrizeBox::FixedUpdate() {
    Lift.Step(Time::DeltaTime());
    // Sets x and z to zero, so the screen's parent has to mark its place sideways.
    Screen->GetTransform().SetLocalPosition({0.0f, Lift.CurrentValue, 0.0f});
}

void SignalWire::Describe(TypeInfo<SignalWire>& type) {
    type.Field("FillSpring", &SignalWire::FillSpring);
}

void SignalWire::Awake() {
    material = GetComponent<MaterialPropertyOverride>();
    // Adds child renderers to those already listed, skipping any that are there so none is listed
    // twice.
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>())
        if (std::ranges::find(material->Renderers, renderer) == material->Renderers.end())
            material->Renderers.push_back(renderer);
    const Ref<Material> first = material->Renderers.empty() ? nullptr : material->Renderers.front()->SharedMaterial();
    dist = material->AddPropertyOverride("_Distance", ShaderPropertyType::Float, first);
}

void SignalWire::FixedUpdate() {
    FillSpring.Step(Time::DeltaTime());
    // Written through the shared handle that Awake got from the override; Apply must follow for
    // the new value to take effect.
    dist->FloatValue = FillSpring.CurrentValue;
    material->Apply();
}

void SignalChallengeItem::Describe(TypeInfo<SignalChallengeItem>& type) {
    type.Field("Challenge", &SignalChallengeItem::Challenge);
}

void SignalChallengeItem::Awake() {
    // Fetched before subscribing, so the callback has its wire from its first call.
    wire = GetComponent<SignalWire>();
    Challenge->Satisfied.Subscribe(this, [this](bool met) { wire->SetFill(met ? 1.0f : 0.0f); });
}

}
