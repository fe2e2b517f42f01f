#include "script/Cooking.h"

#include "game/bonding/Bond.h"

namespace vessen::inline script {

Routine Skewer(Hand& hand, Ref<BonderToothpick> toothpick, BonderToothpick::End end) {
    const bool left = end == BonderToothpick::End::Left;
    const Vector3 socket = (left ? toothpick->FruitPositionLeft : toothpick->FruitPositionRight)->Position();
    const Vector3 outward = toothpick->GetTransform().Right() * (left ? -1.0f : 1.0f);
    co_await hand.Carry(socket + outward * 0.13f, 0.4f);
    co_await hand.Carry(socket + outward * 0.03f, 0.15f);
    const BondedObjectGraph::Edge& edge = *toothpick->GetComponent<Bond>()->Edge;
    Expect((left ? edge.LeftObject : edge.RightObject) == &hand.Held()->GetGameObject(), "the fruit to stick");
}

Routine DropInto(Hand& hand, Ref<TransmutationStation> cooker) {
    const Vector3 toHand = hand.Position() - hand.Held()->GetRigidbody()->WorldCenterOfMass();
    co_await hand.Reach(Spot(cooker->AttractionLocation) + (Axis::Up * 0.45f + toHand), 0.7f);
    co_await Wait(0.1f);
    co_await hand.Release();
}

}
