#include "script/Cloning.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

/// A measure of four beats: down, in, out and up.
Routine BeatTime(Hand& hand, Quaternion facing) {
    constexpr float Beat = 0.49f;  // s: a hair quick, to end inside the recording
    const Vector3 top = hand.Position();
    for (const Vector3& offset :
         {Vector3(0.0f, -0.3f, 0.05f), Vector3(-0.2f, -0.2f, 0.0f), Vector3(0.22f, -0.2f, 0.0f), Vector3()})
        co_await hand.Reach(top + facing * offset, Beat);
}

Routine Conduct(Player& player, Quaternion facing) {
    co_await BeatTime(player.Right, facing);
    co_await BeatTime(player.Right, facing);
}

}

/// For the playground's record: a clone that stands beside the record player and beats time.
VESSEN_SCENARIO(Conductor, .Name = "Assets/Dev/Playground/Conductor", .StartScene = "Assets/Dev/Stage") {
    co_await Wait(0.2f);
    co_await player.Teleport(Vector3(3.3f, 0.0f, -0.6f));
    co_await player.Face(Vector3(0.0f, SimulatedBody::EyeHeight, -0.6f));
    const Quaternion facing = player.HeadRotation();
    co_await player.Right.Reach(player.HeadPosition() + facing * Vector3(0.22f, -0.08f, 0.4f));
    co_await Record(player, Conduct(player, facing));
}

}
