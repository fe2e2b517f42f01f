/*
 * Scripts a hand's garden chores as coroutines, so the game goes on running between their
 * movements. Larger chores await smaller ones: Deliver awaits PluckInto, which awaits Pluck and
 * then DropInto. DropInto and DockOn need a hand that already holds something.
 */
#include "script/Harvesting.h"

#include "engine/physics/HingeJoint.h"
#include "game/economy/Stockpile.h"

namespace vessen::inline script {

int Banked(ResourceFlavor kind) {
    // Truncated, so a part of a unit does not count: 2.9 reads as 2.
    return TruncateToInt(Stockpile::Instance().GetResourceNumberFloat(kind));
}

Routine SowAt(Player& player, std::string_view spot) {
    co_await player.WalkTo(Vector3());
    co_await MainHand(player).Rest();
    co_await TakeSeed(player, ResourceFlavor::PluckPlantSeed);
    co_await Plant(MainHand(player), Find<PlanterSpot>(spot));
}

Routine DropInto(Hand& hand, Ref<Component> bucket) {
    co_await hand.Carry(Spot(bucket->GetTransform().Find("Mouth")) + Axis::Up * 0.2f);
    co_await Wait(0.1f);
    co_await hand.Release();
}

Routine Deliver(Hand& hand, std::string spot, std::string bucket) {
    // Kept before the hand moves, since plucking and dropping leave it over the bucket.
    const Vector3 start = hand.Position();
    co_await PluckInto(hand, PlantOn<PluckPlant>(Find<PlanterSpot>(spot)), Find(bucket)->GetTransform());
    co_await hand.Reach(start, 0.8f);
}

Routine HoverOver(Hand& hand, std::string spot) {
    co_await hand.Reach(Spot(Find(spot)) + Vector3(0.0f, 0.55f, 0.0f));
}

Routine PluckInto(Hand& hand, Ref<PluckPlant> plant, Ref<Component> bucket) {
    co_await Pluck(hand, plant);
    co_await DropInto(hand, bucket);
}

Routine Pump(Hand& hand, Ref<PumpNozzle> nozzle, float degrees) {
    constexpr float StrokeSeconds = 0.35f, FastestTurn = 120.0f;  // s, degrees/s
    const Ref<Transform> handle = nozzle->HandlePhysics->GetTransform();
    const Vector3 axis = handle->TransformDirection(handle->GetComponent<HingeJoint>()->Axis());
    co_await hand.Grab(handle->Find("Knob"));

    // The handle lags behind the hand against its spring, so the hand goes by what the handle does.
    const Vector3 pivot = handle->Position(), toHand = hand.Position() - pivot;
    float turned = 0.0f;
    const auto pushOn = [&] {
        // The hand turns by 15% of what the handle still lacks, up to a cap. With steps of 1/72 s
        // the cap is 1.67 degrees, which applies until about 11 degrees are left. For a goal of 52
        // the wait ends past 51.5.
        const float left = degrees - nozzle->HandleAngle();
        turned += std::min(left * 0.15f, FastestTurn * Time::FixedDeltaTime());
        hand.Place(pivot + AngleAxis(turned, axis) * toHand);
        return left < 0.5f;
    };
    co_await WaitUntil(pushOn, "the handle to go down", 2.0f);
    co_await hand.Swing(pivot, axis, -turned, StrokeSeconds);
    co_await hand.Release();
    co_await WaitUntil([=] { return nozzle->HandleAngle() < 1.0f; }, "the handle to come to rest");
}

Routine DockOn(Hand& hand, Ref<HarvesterPort> port) {
    // Remembered now, because the hand must be empty by the time the tool is checked.
    const Ref<KVRInteractable> tool = hand.Held();
    co_await hand.Carry(Spot(port) + Axis::Up * 0.4f);
    // From 0.4 m above the port down to 0.07 m. By then the port must have taken the tool, before
    // the hand lets go.
    co_await hand.Reach(hand.Position() + Axis::Down * 0.33f);
    Expect(!hand.Held(), "the port to take the tool from the hand");
    co_await hand.Release();
    co_await WaitUntil([=] { return tool->CanBeGrabbed; }, "the tool to settle");
    ExpectNear(tool->GetTransform().Position(), port->NozzlePose->Position(), 0.001f, "the docked tool's place");
}

}
