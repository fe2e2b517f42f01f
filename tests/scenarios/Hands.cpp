#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

Routine GripThreshold(Hand& hand, Ref<KVRInteractable> ball) {
    co_await hand.Reach(ball);
    hand.Controller().Grip = 0.70f;
    co_await WaitSteps(5);
    Expect(!hand.Held(), "a grip of 0.70 to take nothing");
    hand.Controller().Grip = 0.71f;
    co_await WaitSteps(1);
    Expect(hand.Held() == ball, "a grip of 0.71 to take the ball");
}

Routine ThrowSpeed(Hand& hand) {
    const Ref<Rigidbody> ball = hand.Held()->GetRigidbody();
    co_await hand.Carry(Vector3(0.2f, 1.3f, 0.1f));
    ExpectNear(ball->Position(), Vector3(0.2f, 1.3f, 0.1f), 0.005f, "the carried ball");
    co_await hand.Fling(Vector3(0.0f, 0.0f, 2.0f));
    ExpectNear(ball->Velocity(), Vector3(0.0f, 0.0f, 2.0f), 0.25f, "the thrown ball's velocity");
}

}

VESSEN_SCENARIO(Hands, .Name = "hands", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    co_await Wait(0.5f);
    co_await GripThreshold(player.Right, Find<KVRInteractable>("Ball"));
    co_await ThrowSpeed(player.Right);
}

}
