#include "script/Cloning.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

/// Both hands sweep out and back, over and under each other, for two measures.
Routine Work(Player& player, Quaternion facing) {
    constexpr float Step = 0.49f;  // s: a hair quick, to end inside the recording
    const Vector3 left = player.Left.Position(), right = player.Right.Position();
    for (const Vector3& offset :
         {Vector3(-0.25f, 0.2f, 0.15f), Vector3(0.1f, -0.3f, 0.2f), Vector3(0.3f, 0.1f, -0.1f), Vector3()}) {
        co_await Together(player.Left.Reach(left + facing * offset, Step),
                          player.Right.Reach(right + facing * Vector3(-offset.x, -offset.y, offset.z), Step));
        co_await Wait(Step);
    }
}

}

/// For the performance test: three clones a little apart, all working their hands, to be copied to each place.
VESSEN_SCENARIO(Workers, .Name = "Assets/Game/Profiling/Workers", .StartScene = "Assets/Dev/Stage") {
    co_await Wait(0.2f);
    co_await ChooseLength(player, 2);
    for (const float x : {-0.8f, 0.0f, 0.8f}) {
        co_await player.Teleport(Vector3(x, 0.0f, 0.0f));
        co_await player.Face(Vector3(x, SimulatedBody::EyeHeight, 2.0f));
        co_await Record(player, Work(player, player.HeadRotation()));
    }
}

}
