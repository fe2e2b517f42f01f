/*
 * Teaches the controls one at a time: each lesson waits for the moment it is needed, shows a
 * bubble or card, and takes it away once the player has done the thing. The lessons are flows, so
 * their FlowScript is the whole lesson from top to bottom. Lesson holds the one bubble and the one
 * lit control that they share, and clears both when its object is destroyed in the middle of a
 * lesson.
 */
#include "game/story/Lessons.h"

#include "core/assistants/CloneLengthControl.h"
#include "core/audio/FmodAudio.h"
#include "core/hud/HelpBubble.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/PlayerCloseTo.h"
#include "core/player/RealPlayer.h"
#include "game/economy/FruitCollector.h"
#include "game/economy/HarvesterPort.h"
#include "game/economy/PermanentHarvesterNozzle.h"
#include "game/plants/Inventory.h"
#include "game/plants/PlanterSpot.h"
#include "game/plants/Seed.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformManager.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {
namespace {

constexpr float CloseToRoots = 2.5f;  // m along the floor
/// Nothing else says what the glove on its stand is for.
constexpr std::string_view TakeTheUpgrade = "Take the clock glove to choose how long clones last.";
constexpr float UpgradeHintHeight = 0.45f;  // m above the glove's middle

// Needs a real player to be present; the lessons call it only after the player has done something.
PlayerRig& Rig() {
    return *RealPlayer::Instance()->Rig;
}

}

VESSEN_REGISTER(TeachCloneLengthControl);
VESSEN_REGISTER(TeachHarvester);
VESSEN_REGISTER(TeachInventory);
VESSEN_REGISTER(TeachPlanting);
VESSEN_REGISTER(TeachUnplanting);

// Both helpers do nothing when there is nothing to clear, so a lesson that ended normally passes
// through here unharmed.
void Lesson::OnDestroy() {
    Flow::OnDestroy();
    HideBubble();
    SwitchHighlightOff();
}

// Only one lit control is remembered. A second call without SwitchHighlightOff in between would
// leave the first one lit for good.
void Lesson::Highlight(Ref<EnableControlsInfo> controls, ControllerRegion region) {
    litControls = std::move(controls);
    litRegion = region;
    litControls->SetControlHighlight(region, true);
}

// The reference is emptied as it is read, so a second call finds nothing and the highlight is
// switched off just once.
void Lesson::SwitchHighlightOff() {
    if (const Ref<EnableControlsInfo> lit = std::exchange(litControls, nullptr))
        lit->SetControlHighlight(litRegion, false);
}

void Lesson::HideBubble() {
    if (const Ref<HelpBubble> shown = std::exchange(bubble, nullptr))
        shown->Hide();
}

void TeachCloneLengthControl::Describe(TypeInfo<TeachCloneLengthControl>& type) {
    type.Extends<Lesson>().Field("Pickup", &TeachCloneLengthControl::Pickup);
}

Routine TeachCloneLengthControl::FlowScript() {
    if (!Pickup)
        co_return;
    // A copy for the listener below, which then needs nothing from this lesson and can return an
    // empty stream if the glove is gone.
    const Ref<KVRInteractableItem> pickup = Pickup;
    // There is no timeout: the card stays until the glove is taken. The font size is given because
    // this overload would otherwise use 50.
    co_await WaitWithHint(
        ListenForAsync([pickup] { return pickup ? AnyStream(pickup->OnBeginInteraction) : AnyStream(); }),
        std::string(TakeTheUpgrade), Pickup->GetTransform().Position(), UpgradeHintHeight, std::nullopt, 36.0f);

    // The sound needs the glove's position, so it comes before the glove is destroyed.
    FmodAudio::PlayOneShot(FmodEvents::Platforms_Tutorial_AcquireCloningGloves, Pickup->GetTransform().Position());
    Destroy(Pickup->GetGameObject());
    const Ref<CloneLengthControl> lengths = Rig().GetComponent<CloneLengthControl>();
    // The control has to work before the bubble asks for it, and before the wait below listens to
    // it.
    lengths->SetEnabled(true);

    controlsInfo = Rig().OffHand()->GetComponentInChildren<EnableControlsInfo>();
    bubble = controlsInfo->ShowButtonHelpBubble(ControllerRegion::PrimaryButton,
                                                "Hold the 'cloning' button to change the length of your clone.");
    Highlight(controlsInfo, ControllerRegion::PrimaryButton);

    // Any length will do, since no test is passed: the first one set from now on ends the lesson.
    co_await WaitForFirst(lengths->OnSetCloneLength);
    HideBubble();
    SwitchHighlightOff();
}

Routine TeachHarvester::FlowScript() {
    // Looked up again at each call, as there may be no current platform yet, or one whose content
    // is still missing.
    const auto content = [] {
        const Ref<Platform> room = PlatformManager::Instance()->CurrentPlatform;
        return room ? room->Content() : nullptr;
    };
    co_await WaitUntil([content] { return static_cast<bool>(content()); });

    // Listening starts before the wait for fruit, so that a pump made during that wait is not
    // lost.
    const std::shared_ptr<WaitCondition> pumped = ListenForAsync([] {
        const Ref<PermanentHarvesterNozzle> nozzle = PermanentHarvesterNozzle::Instance();
        return nozzle ? AnyStream(nozzle->OnPumped) : AnyStream();
    });
    const Ref<FruitCollector> collector = content()->GetComponentInChildren<FruitCollector>();
    co_await WaitUntil([collector] {
        // One resource alone must be above 10. Two at 6 each don't count, though they make 12, and
        // neither does exactly 10.
        for (const ResourceAmount amount : collector->Resources)
            if (amount.Number > 10.0f)
                return true;
        return false;
    });
    // The player has found the handle unaided, so no bubble is shown.
    if (pumped->IsComplete())
        co_return;

    const Ref<HarvesterPort> port = collector->GetComponentInChildren<HarvesterPort>();
    bubble = HelpBubble::Spawn(Ref<Transform>(port->GetTransform()), Axis::Up * 0.65f - Axis::Right * 0.25f,
                               "Pump the handle to harvest fruit.");
    // Waits on the listener from above, not a new one, so a pump just before the bubble appeared
    // still ends it.
    co_await WaitUntil(pumped);
    HideBubble();
}

Routine TeachInventory::FlowScript() {
    const auto pickedOneUp = std::make_shared<bool>(false);
    // Only the seeds that are in the room's content at this moment are listened to; one added
    // later doesn't start the lesson.
    for (const Ref<Seed>& seed : GetComponentInParent<PlatformContent>()->GetComponentsInChildren<Seed>())
        seed->GetComponent<KVRInteractableItem>()->OnBeginInteraction.Subscribe(this,
                                                                                [pickedOneUp] { *pickedOneUp = true; });
    co_await WaitUntil([pickedOneUp] { return *pickedOneUp; });

    Inventory& inventory = Inventory::Instance();
    // The bag stays as it was until a first seed has been picked up, and is enabled before the
    // bubble tells the player to open it.
    inventory.SetEnabled(true);
    const Ref<EnableControlsInfo> controls = Rig().MainHand()->GetComponentInChildren<EnableControlsInfo>();
    bubble = controls->ShowButtonHelpBubble(ControllerRegion::SecondaryButton, "Open\nSeed Bag");
    Highlight(controls, ControllerRegion::SecondaryButton);
    co_await WaitForFirst(inventory.OnOpenInventory);
    HideBubble();
    SwitchHighlightOff();

    // The explanation is given twice: during the opening that was just made and during the next
    // one. From the third opening on there is none.
    co_await ExplainStorage();
    co_await WaitForFirst(inventory.OnOpenInventory);
    co_await ExplainStorage();
}

// Expects the bag to have just been opened, because the bubble stays until the next time it is
// closed.
Routine TeachInventory::ExplainStorage() {
    Inventory& inventory = Inventory::Instance();
    bubble = HelpBubble::Spawn(Ref<Transform>(inventory.GetTransform()), Axis::Up * 0.3f,
                               "Place seeds in the seed bag to keep them for later.", false);
    co_await WaitForFirst(inventory.OnCloseInventory);
    HideBubble();
}

void TeachPlanting::Describe(TypeInfo<TeachPlanting>& type) {
    type.Extends<Lesson>().Field("HelpBubble_Planting", &TeachPlanting::HelpBubble_Planting);
}

// The left hand is asked first, so with a seed in each hand the left one is returned. A hand that
// holds something else, or has no KVRHand, is passed over. The part held may be a child of the
// seed, hence the search through the parents.
Ref<Seed> TeachPlanting::CurrentHeldSeed() {
    for (const Ref<PlayerHand>& hand : {Rig().LeftHand, Rig().RightHand}) {
        const Ref<KVRHand> kit = hand->GetComponentInChildren<KVRHand>();
        if (const Ref<KVRInteractable> held = kit ? kit->CurrentlyInteracting : nullptr)
            if (const Ref<Seed> seed = held->GetComponentInParent<Seed>())
                return seed;
    }
    return nullptr;
}

Routine TeachPlanting::FlowScript() {
    co_await WaitUntil([] { return static_cast<bool>(CurrentHeldSeed()); });

    // Measured once, when the seed is first seen in a hand; walking on afterwards doesn't move the
    // bubble to another spot.
    const Vector3 head = Rig().Head->GetTransform().Position();
    Ref<PlanterSpot> nearest;
    // Starts at infinity so that the first spot is taken. After that only a shorter distance wins:
    // of spots at 3, 1.5 and 1.5 m, the second is kept.
    float nearestDistance = Infinity;
    for (const Ref<PlanterSpot>& spot : FindObjectsOfType<PlanterSpot>())
        if (const float distance = Distance(spot->GetTransform().Position(), head); distance < nearestDistance) {
            nearest = spot;
            nearestDistance = distance;
        }
    if (!nearest)
        throw Error("(TeachPlanting) A seed is held, but no planter spot is loaded.");

    bubble = HelpBubble::Spawn(Ref<Transform>(nearest->GetTransform()), Axis::Up * 0.4f, HelpBubble_Planting);
    // Only the spot with the bubble is listened to.
    co_await WaitForFirst(nearest->OnPlant);
    HideBubble();
}

void TeachUnplanting::Describe(TypeInfo<TeachUnplanting>& type) {
    type.Extends<Lesson>().Field("GrabRemoveObject", &TeachUnplanting::GrabRemoveObject);
}

Routine TeachUnplanting::FlowScript() {
    // Roots can be reached from further away than the hint waits for: a plant pulled out before the hint leaves
    // nothing to teach.
    const auto close = std::make_shared<PlayerCloseTo>();
    // Without the roots, close stays unset. That does no harm, as the wait below tests the roots
    // first and then never asks it.
    if (GrabRemoveObject) {
        close->Location = GrabRemoveObject->GetTransform().Position();
        close->Distance = CloseToRoots;
    }
    // Ends for either of two reasons, the roots being gone or the player being near, so the check
    // after it has to find out which.
    co_await WaitUntil([this, close] { return !GrabRemoveObject || close->IsComplete(); });
    if (!GrabRemoveObject)
        co_return;

    bubble = HelpBubble::Spawn(Ref<Transform>(GrabRemoveObject->GetTransform()),
                               Axis::Forward * 0.5f + Axis::Up * 0.35f, "Plants can be removed by grabbing the roots.");
    // The grab counts only from here on, once the bubble is up.
    co_await WaitForFirst(GrabRemoveObject->OnBeginInteraction);
    HideBubble();
}

}
