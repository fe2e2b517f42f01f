#include "script/Rooms.h"

#include "game/platforms/PlatformTransition.h"

namespace vessen::inline script {
namespace {

constexpr Vector3 Middle{}, AisleEnd{0.0f, 0.0f, 3.6f}, Walkway{0.0f, 0.0f, 6.6f}, AtTheLift{-4.85f, 0.0f, 4.85f};
constexpr float RoomRadius = 5.0f;  // m

bool IsInRoom(const Player& player) {
    return Length(player.Feet()) < RoomRadius;
}

Routine GoBy(Player& player, std::vector<Vector3> places) {
    for (const Vector3& place : places)
        if (Distance(player.Feet(), place) > 0.5f)
            co_await player.Teleport(place);
}

}

Platform& CurrentRoom() {
    return *PlatformManager::Instance()->CurrentPlatform;
}

Routine WaitForRoom() {
    const auto stands = [] {
        const Ref<PlatformManager> rooms = PlatformManager::Instance();
        return rooms->CurrentPlatform && !rooms->ChangingPlatforms() &&
               !PlatformTransition::Instance()->ChangingPlatforms();
    };
    co_await WaitUntil(stands, "a room to stand in the hub", 15.0f);
    co_await WaitSteps(1);
}

Routine GoToLift(Player& player) {
    co_await GoBy(player,
                  IsInRoom(player) ? std::vector{Middle, AisleEnd, Walkway, AtTheLift} : std::vector{AtTheLift});
    co_await player.Face(Axis::Up);
}

Routine EnterRoom(Player& player) {
    co_await GoBy(player, IsInRoom(player) ? std::vector{Middle} : std::vector{Walkway, AisleEnd, Middle});
    co_await player.Face(player.HeadPosition() + Axis::Forward);
}

Routine CallRoom(Player& player, std::string_view room) {
    co_await GoToLift(player);
    co_await player.Right.Pull(Find<KVRLever>(fmt::format("LiftLevers/{}", room)));
    Expect(PlatformTransition::Instance()->ChangingPlatforms(), "the lift to start");
}

Routine Ride(Player& player, std::string_view room) {
    co_await CallRoom(player, room);
    co_await player.Right.Rest();
    co_await WaitForRoom();
    ExpectEqual(CurrentRoom().Name(), room, "the room");
}

}
