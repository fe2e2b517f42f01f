#include "scenarios/Floating.h"

#include "engine/system/Files.h"
#include "game/plants/PlanterSpot.h"
#include "script/Cloning.h"
#include "script/Gardening.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

/// m from the fruit's middle to the palm's at which the two are felt, and past which a swing ends.
constexpr float Touching = 0.17f, Past = 0.25f;
/// The hand is read at four fifths of its speed, and a fruit batted from far enough back ends up with about that.
constexpr float Estimated = 0.8f;
/// Of a swing before it meets the fruit, for the hand to be read at full speed.
constexpr int WindUpSteps = 5;

}

Routine GoToFields(Player& player) {
    co_await WaitForRoom();
    if (CurrentRoom().Name() != Fields)
        co_await Ride(player, Fields);
    co_await EnterRoom(player);
}

Ref<FloatPlant> FieldsPlant(std::string_view spot) {
    return PlantOn<FloatPlant>(Find<PlanterSpot>(fmt::format("Room/Bed/{}", spot)));
}

Routine TossTowards(Hand& hand, Ref<FloatPlant> plant, Vector3 lane) {
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the float fruit to ripen");
    const Ref<FloatFruit> fruit = plant->CurrentFruit();
    co_await hand.Grab(fruit);
    co_await hand.Fling(Normalized(ProjectOnPlane(lane - fruit->GetTransform().Position(), Axis::Up)) * 3.0f);
    co_await hand.Rest();
}

Routine FeedAFloatFruitGoal(Player& player, Ref<FloatPlant> plant, Ref<Component> goal, Vector3 stand, float carry) {
    co_await ChooseLength(player, 2);
    co_await player.Teleport(stand);
    co_await player.LookAt(plant->FruitPosition);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the float fruit to ripen");
    co_await Record(player, [](Player& player, Ref<FloatPlant> plant, Ref<Component> goal, float carry) -> Routine {
        co_await player.Right.Grab(plant->CurrentFruit());
        const Ref<Transform> mouth = goal->GetTransform().Find("Mouth");
        co_await player.LookAt(mouth);
        // Down into the bucket: let go above it, it would drift and idle away.
        co_await player.Right.Carry(Spot(mouth) + Axis::Up * 0.4f, carry);
        co_await player.Right.Fling(Axis::Down * 1.5f);
        co_await player.Right.Rest();
        co_await player.LookAt(plant->FruitPosition);
    }(player, plant, goal, carry));
}

Ref<FloatFruit> ArrivingAt(Vector3 lane) {
    for (const Ref<FloatFruit>& fruit : FindObjectsOfType<FloatFruit>())
        if (!fruit->AttachedPlant && fruit->GetComponent<Rigidbody>()->Velocity().x > 0.2f &&
            Distance(fruit->GetTransform().Position(), lane) < 0.45f)
            return fruit;
    return nullptr;
}

Routine PassOnFrom(Hand& hand, Vector3 lane, Vector3 target, int count) {
    for (int each = 0; each < count; ++each) {
        co_await WaitUntil([=] { return static_cast<bool>(ArrivingAt(lane)); }, "a fruit to come along the lane");
        const Ref<FloatFruit> fruit = ArrivingAt(lane);
        // Quick, as a catch is, but no quicker than a hand can go.
        co_await hand.Grab(fruit, std::max(0.2f, Distance(hand.Position(), Spot(fruit).Now()) / 3.0f));
        co_await hand.Fling(Normalized(target - fruit->GetTransform().Position()) * 2.8f);
        co_await hand.Rest();
    }
}

Routine Bat(Hand& hand, Ref<FloatFruit> fruit, Vector3 velocity) {
    const Vector3 direction = Normalized(velocity);
    const Vector3 across = Normalized(Cross(Axis::Up, direction));
    const float speed = Length(velocity) / Estimated;
    const float behind = Touching + WindUpSteps * speed * Time::FixedDeltaTime();
    // Round the fruit's side, well clear of it, with the fingers up and the palm towards it.
    const Vector3 side =
        across * (Dot(hand.Position() - fruit->GetTransform().Position(), across) < 0.0f ? -1.0f : 1.0f);
    co_await Together(hand.Reach(Spot(fruit) + side * 0.3f, 0.25f),
                      hand.Turn(LookRotation(Axis::Up, -direction), 0.2f));
    co_await hand.Reach(Spot(fruit) + side * 0.3f + -direction * behind, 0.12f);
    co_await hand.Reach(Spot(fruit) + -direction * behind, 0.12f);
    // Through where the fruit will be, not where it is.
    const float seconds = (behind + Past) / speed;
    const Vector3 from = hand.Position(), to = fruit->GetTransform().Position() +
                                               fruit->GetComponent<Rigidbody>()->Velocity() * seconds * 0.5f +
                                               direction * Past;
    co_await hand.Follow([=](float t) { return Lerp(from, to, t); }, seconds);
    // Out of the way, or the fruit catches up with the hand that stopped.
    co_await hand.Reach(hand.Position() + side * 0.3f, 0.2f);
}

Routine BatFloatFruit(Player& player) {
    co_await GoToFields(player);
    co_await BatFloatFruitFrom(player, FieldsPlant("Middle"), Vector3(0.6f, 0.0f, 0.1f));
}

Routine BatFloatFruitFrom(Player& player, Ref<FloatPlant> plant, Vector3 stand) {
    const Vector3 hanging = plant->FruitPosition->Position();
    co_await player.Teleport(hanging + stand - Axis::Up * hanging.y);
    co_await player.LookAt(hanging);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the float fruit to ripen");
    const Ref<FloatFruit> fruit = plant->CurrentFruit();
    player.Shot("float-fruit");

    // Off the plant, gently, towards the other hand.
    co_await Bat(player.Right, fruit, Vector3(0.45f, 0.05f, -0.5f));
    Expect(!fruit->AttachedPlant && plant->CurrentFruit() != fruit, "the first touch to free the ripe fruit");
    const Ref<Rigidbody> body = fruit->GetComponent<Rigidbody>();
    Expect(Dot(body->Velocity(), Vector3(0.45f, 0.0f, -0.5f)) > 0.15f, "the fruit to drift off as it was batted");
    co_await player.Right.Rest();

    co_await Bat(player.Left, fruit, Vector3(0.9f, 0.35f, 0.0f));
    ExpectNear(body->Velocity().x, 0.9f, 0.35f, "the eastward speed that the second swat gave");
    co_await player.Left.Rest();
    co_await player.LookAt(fruit);
    player.Shot("batted-along");

    // Caught and held still, it counts as left alone.
    co_await player.Right.Grab(fruit);
    const int64_t caught = Time::FixedStepCount();
    co_await player.LookAt(fruit);
    player.Shot("caught");
    co_await WaitUntil([=] { return !fruit; }, "the fruit held still to vanish", 5.0f);
    const float held = static_cast<float>(Time::FixedStepCount() - caught) * Time::FixedDeltaTime();
    ExpectNear(held, 3.15f, 0.2f, "the seconds that a still fruit lasts");
    Expect(!player.Right.Held(), "the hand to be left empty");
    co_await player.Right.Release();
}

}
