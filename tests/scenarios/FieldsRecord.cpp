#include "game/economy/PumpNozzle.h"
#include "game/goals/Challenges.h"
#include "game/platforms/PlatformContent.h"
#include "script/Cloning.h"
#include "script/Records.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

Ref<AssistantRecordPlayer> Turntable() {
    return Find<AssistantRecordPlayer>("Room/Record/Player");
}

Ref<AssistantRecord> Disc() {
    return Find<AssistantRecord>("Room/Record/Disc");
}

ChallengeItem& Line() {
    return *Find<ChallengeItem>("Room/Record/Sign/Line");
}

/// Her clone at the pump: the handle goes down at least once a loop.
Routine ExpectPumping() {
    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room/Collector");
    float deepest = 0.0f;
    co_await WaitUntil(
        [&] {
            deepest = std::max(deepest, pump->HandleAngle());
            return deepest > 40.0f;
        },
        "her clone to work the pump", 5.0f);
}

}

/// The Fields' record: on the record player it brings one clone of hers, which works the pump and lights its sign's
/// line; off it, the clone goes. Thrown out of the room, the record comes back to its stump.
VESSEN_SCENARIO(FieldsRecord, .Name = "fields-record", .StartScene = MainScene, .AllRates = true,
                .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    co_await Ride(player, "Platform_Act2_Fields");
    co_await EnterRoom(player);
    const Vector3 stump = Disc()->GetTransform().Position();
    Expect(!Line().Satisfied.Value(), "the sign's line to be dark with no record playing");

    co_await player.Teleport(Vector3(-0.1f, 0.0f, -2.85f));
    co_await player.Face(Turntable()->Loc_SnapRecord);
    co_await OfferRecord(player.Right, Disc(), Turntable());
    co_await DropRecordOn(player.Right, Turntable());
    co_await WaitUntil([] { return Disc()->Context->AssistantCount() == 1; }, "her clone to come", 2.0f);
    Expect(NewestClone()->Recording().IsAuthored, "the record's clone to be one of hers");
    Expect(Find<PlatformContent>("Room")->Context->AssistantCount() == 0,
           "the room to count her clone as none of its own");
    co_await ExpectPumping();
    Expect(Line().Satisfied.Value() && Line().CheckboxObject->IsActiveSelf(), "the sign's line to light");
    co_await player.Teleport(Vector3(0.9f, 0.0f, -1.5f));
    co_await player.LookAt(Find("Room/Collector"));
    player.Shot("pumping");

    // Off the record player, and thrown over the rim of the room.
    co_await player.Teleport(Vector3(-0.1f, 0.0f, -2.85f));
    co_await player.Face(Turntable()->Loc_SnapRecord);
    co_await player.Right.Grab(Spot(Disc()) + Axis::Up * 0.14f);
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.35f);
    co_await WaitUntil([] { return !Turntable()->Record && Disc()->Context->AssistantCount() == 0; },
                       "her clone to go with the record", 3.0f);
    Expect(!Line().Satisfied.Value() && Line().CheckboxObject->IsActiveSelf(), "the line to go dark, keeping its mark");
    co_await player.Right.Fling(Vector3(-4.2f, 4.0f, 0.0f));
    co_await WaitUntil([=] { return Distance(Disc()->GetTransform().Position(), stump) < 0.05f; },
                       "the record to come back to its stump", 4.0f);
}

}
