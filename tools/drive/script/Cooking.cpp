/*
 * Builds the cooking moves out of the hands' own motions: spearing fruit, dropping a body into a
 * pot, and recording a clone that catches what a cooker throws. Skewer and DropInto measure from
 * what the hand holds, so it must hold something before they start.
 */
#include "script/Cooking.h"

#include "core/harness/GameHarness.h"
#include "engine/physics/Physics.h"
#include "game/bonding/Bond.h"
#include "game/economy/Resource.h"
#include "script/Cloning.h"

namespace vessen::inline script {

Routine Skewer(Hand& hand, Ref<BonderToothpick> toothpick, BonderToothpick::End end) {
    const bool left = end == BonderToothpick::End::Left;
    const Vector3 socket = (left ? toothpick->FruitPositionLeft : toothpick->FruitPositionRight)->Position();
    // Right points out of the right end, so the left end needs it reversed. The fruit then comes
    // in along the stick, from 13 cm beyond the socket to 3 cm.
    const Vector3 outward = toothpick->GetTransform().Right() * (left ? -1.0f : 1.0f);
    co_await hand.Carry(socket + outward * 0.13f, 0.4f);
    co_await hand.Carry(socket + outward * 0.03f, 0.15f);
    const BondedObjectGraph::Edge& edge = *toothpick->GetComponent<Bond>()->Edge;
    Expect((left ? edge.LeftObject : edge.RightObject) == &hand.Held()->GetGameObject(), "the fruit to stick");
}

Routine DropInto(Hand& hand, Ref<TransmutationStation> cooker) {
    // From the body's centre of mass to the hand. Adding it to the goal brings the centre of mass,
    // not the hand, to 0.45 m above the attraction point.
    const Vector3 toHand = hand.Position() - hand.Held()->GetRigidbody()->WorldCenterOfMass();
    co_await hand.Reach(Spot(cooker->AttractionLocation) + (Axis::Up * 0.45f + toHand), 0.7f);
    co_await Wait(0.1f);
    co_await hand.Release();
}

Routine CatchAndLob(Player& player, CookerThrow from, ResourceFlavor kind, double untilRecording, Spot target) {
    const Vector3 launch = from.Spout->Position();
    // Where it is 0.1 s after it leaves the spout.
    const Vector3 catching = launch + from.Velocity * 0.1f + Physics::Gravity() * 0.005f;
    const auto atTheSpout = [&] {
        return std::ranges::any_of(FindObjectsOfType<Resource>(), [&](const Ref<Resource>& made) {
            return made->Flavor == kind && Distance(made->GetTransform().Position(), launch) < 0.2f;
        });
    };
    co_await WaitUntil(atTheSpout, "something cooked at the spout", 12.0f);
    // Counted in fixed time, from the step in which the thing was first seen within 0.2 m of the
    // spout.
    const double thrown = GameHarness::FixedTime();
    co_await WaitUntil([&] { return GameHarness::FixedTime() >= thrown + untilRecording; }, "the next one to near",
                       static_cast<float>(untilRecording) + 2.0f);
    // Its captures are references into this routine's frame, which lives on while Record is
    // awaited below.
    const auto catchAndLob = [&]() -> Routine {
        co_await player.Left.Reach(catching, 0.3f);
        co_await player.Left.Squeeze();
        co_await WaitUntil([&] { return static_cast<bool>(player.Left.Held()); }, "the hand to catch it", 1.5f);
        co_await player.Left.Throw(target, 0.9f);
        co_await player.Left.Rest();
    };
    co_await Record(player, catchAndLob());
}

}
