#include "script/Console.h"

#include "core/hud/HelpBubble.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextBlock.h"
#include "game/level_select/LevelSelectIngest.h"
#include "game/level_select/LevelSelectPointer.h"
#include "game/level_select/LevelSelectSphere.h"
#include "game/level_select/LevelToken.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "script/Rooms.h"

namespace vessen::inline script {
namespace {

constexpr float StandingBack = 0.55f;                            // m before the console's middle
constexpr float PlungerApproach = 0.12f, PlungerTouch = 0.012f;  // m out from a spot
constexpr float ClearOfGlobe = 0.36f;                            // m from the globe's middle
constexpr float PlungerKnob = 0.13f;                             // m behind its tip
constexpr float OverTheSlot = 0.3f, IntoTheSlot = 0.08f;         // m above its mouth
/// A spot turned further than this from the player is out of the plunger's reach.
constexpr float ReachableDegrees = 60.0f;
/// The plunger goes round the globe in steps no longer than this, so as not to cut across it.
constexpr float LegDegrees = 30.0f;

Vector3 Globe() {
    return Console().Sphere->GlobeBody->Position();
}

float DegreesFromPlayer(const Player& player, const LevelSelectSpot& spot) {
    return Angle(spot.GetTransform().Parent()->Forward(), ProjectOnPlane(player.HeadPosition() - Globe(), Axis::Up));
}

/// Takes the globe on the side of the spot and turns it about the upright by hand.
Routine BringIntoReach(Player& player, const LevelSelectSpot& spot, Hand& hand) {
    const Vector3 facing = ProjectOnPlane(spot.GetTransform().Parent()->Forward(), Axis::Up);
    const Vector3 toPlayer = ProjectOnPlane(player.HeadPosition() - Globe(), Axis::Up);
    const float degrees = SignedAngle(facing, toPlayer, Axis::Up);
    const float radius = Console().Sphere->GlobeBody->GetComponent<SphereCollider>()->Radius();
    co_await hand.Grab(Globe() + Normalized(toPlayer) * radius * 0.9f + Axis::Up * 0.05f);
    const Quaternion from = hand.Rotation();
    co_await Together(hand.Swing(Globe(), Axis::Up, degrees, 1.2f),
                      hand.Turn(AngleAxis(degrees, Axis::Up) * from, 1.2f));
    co_await hand.Release();
    co_await hand.Rest();
}

}

LevelSelector& Console() {
    return LevelSelector::Instance();
}

LevelSelectSpot& SpotOf(std::string_view room) {
    const auto spots = LevelSelector::Spots();
    const auto found = spots.find(std::string(room));
    if (found == spots.end())
        throw ScenarioFailure("Expected a spot on the globe for [{}].", room);
    return *found->second;
}

Vector3 AtTheConsole() {
    const Transform& console = Console().GetTransform();
    return console.TransformPoint({0.0f, 0.0f, -StandingBack});
}

Routine Select(Player& player, std::string_view room) {
    LevelSelectPointer& pointer = LevelSelectPointer::Instance();
    const Ref<LevelSelectSpot> spot(&SpotOf(room));
    Expect(spot->Activated, fmt::format("the spot of [{}] to be revealed", room));
    if (pointer.CurrentSelection() == spot)
        co_return;
    const auto settled = [&pointer] {
        const Ref<LevelSelectSpot> held = pointer.CurrentSelection();
        return !Console().Sphere->IsTurning() && (!held || held->IsShown());
    };
    co_await WaitUntil(settled, "the globe to settle");
    // The plunger is taken where it sticks, which is turned towards the player first if need be; the spot is then
    // turned into reach by the other hand.
    const Ref<LevelSelectSpot> stuckOn = pointer.CurrentSelection();
    const auto outOfReach = [&player](const LevelSelectSpot& each) {
        return DegreesFromPlayer(player, each) > ReachableDegrees;
    };
    if (stuckOn && outOfReach(*stuckOn))
        co_await BringIntoReach(player, *stuckOn, player.Right);
    else if (!stuckOn && outOfReach(*spot))
        co_await BringIntoReach(player, *spot, player.Right);

    Hand& hand = player.Right;
    // By its knob, which is well clear of the globe.
    co_await hand.Grab(pointer.GetTransform().TransformPoint({0.0f, 0.0f, -PlungerKnob}));
    Expect(hand.Held() == pointer.GetComponent<KVRInteractable>(),
           fmt::format("the hand to hold the plunger, not {}",
                       hand.Held() ? hand.Held()->GetGameObject().Name() : "nothing"));
    // Straight out from where it stuck.
    const Vector3 from = Normalized(hand.Held()->GetTransform().Position() - Globe());
    co_await hand.Carry(Globe() + from * ClearOfGlobe, 0.4f);
    if (outOfReach(*spot))
        co_await BringIntoReach(player, *spot, player.Left);

    // Around the globe, clear of the other spots, and straight in. The spot may catch the plunger before it touches.
    const Vector3 towards = spot->GetTransform().Parent()->Forward();
    const int legs = static_cast<int>(std::ceil(Angle(from, towards) / LegDegrees));
    std::vector<std::pair<Spot, float>> way;
    for (int leg = 1; leg <= legs; ++leg)
        way.emplace_back(Globe() + Normalized(Lerp(from, towards, static_cast<float>(leg) / static_cast<float>(legs))) *
                                       ClearOfGlobe,
                         0.2f);
    way.emplace_back(Spot(spot) + towards * PlungerApproach, 0.5f);
    way.emplace_back(Spot(spot) + towards * PlungerTouch, 0.4f);
    for (const auto& [to, seconds] : way)
        if (hand.Held())
            co_await hand.Carry(to, seconds);
    co_await WaitUntil([&pointer, spot] { return pointer.CurrentSelection() == spot; }, "the plunger to stick", 0.5f);
    co_await hand.Release();
    co_await hand.Rest();
}

Routine Feed(Player& player, Ref<LevelToken> token) {
    const LevelSelectIngest& slot = *Console().Ingest;
    const auto holds = [&token](const Hand& hand) {
        return hand.Held() && hand.Held()->GetComponent<LevelToken>() == token;
    };
    Hand& hand = holds(player.Right) ? player.Right : player.Left;
    if (!holds(hand))
        co_await hand.Grab(token);
    // Up from the hand's side and over the desk, not through it.
    const Vector3 mouth = slot.Loc_Slot->Position(), held = hand.Held()->GetTransform().Position();
    co_await hand.Carry(Vector3(held.x, mouth.y + OverTheSlot, held.z), 0.4f);
    co_await hand.Carry(mouth + Axis::Up * OverTheSlot, 0.4f);
    co_await hand.Carry(mouth + Axis::Up * IntoTheSlot, 0.3f);
    co_await hand.Release();
    co_await hand.Rest();
}

Routine FeedToReveal(Player& player, Ref<LevelToken> token) {
    const std::string room = token->PlatformRef.Name();
    co_await GoToLift(player);
    co_await Feed(player, token);
    co_await WaitUntil([room] { return SpotOf(room).IsShown(); }, "the room's spot to rise", 8.0f);
}

Routine TryLever(Player& player) {
    co_await player.Right.Pull(Console().ChangePlatformsLever, 0.4f, false);
    co_await player.Right.Rest();
}

bool BubbleSays(std::string_view text) {
    return std::ranges::any_of(FindObjectsOfType<HelpBubble>(), [text](const Ref<HelpBubble>& bubble) {
        return bubble->GetComponentInChildren<TextBlock>()->Text().find(text) != std::string::npos;
    });
}

}
