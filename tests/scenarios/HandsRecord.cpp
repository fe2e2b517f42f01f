/*
 * Puts a record on the record player, checks that it spins and that its one clone appears, and
 * takes it off again. The same check runs a second time after a restart, so the record must be
 * back in its place, with its clone, without a hand touching it.
 */
#include "script/Cloning.h"
#include "script/Records.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

// Looked up anew on each call, as Disc is, so no reference is carried across the restart.
Ref<AssistantRecordPlayer> Turntable() {
    return Find<AssistantRecordPlayer>("Corner/RecordPlayer");
}

Ref<AssistantRecord> Disc() {
    return Find<AssistantRecord>("Corner/Record");
}

// The two seconds let the disc settle and come up to speed before anything is read.
Routine ExpectPlaying() {
    co_await Wait(2.0f);
    Expect(Turntable()->Record == Disc(), "the record to be on the record player");
    ExpectEqual(Disc()->Context->AssistantCount(), 1, "the record's clones");
    Expect(NewestClone()->Recording().IsAuthored, "the record's clone to be an authored one");

    const Ref<Rigidbody> body = Disc()->GetComponent<Rigidbody>();
    const Transform& snap = *Turntable()->Loc_SnapRecord;
    ExpectNear(body->Position(), snap.Position(), 0.002f, "the record's place");
    // The sign is dropped, so the record may lie with either face forward.
    ExpectNear(std::abs(Dot(body->GetTransform().Forward(), snap.Forward())), 1.0f, 0.001f, "the record's alignment");
    const float spin = Dot(body->AngularVelocity(), snap.Forward());
    Expect(spin > 1.0f && spin < Turntable()->TargetSpinVelocity, fmt::format("a steady spin, not {}", spin));
}

Routine PutOn(Player& player, Hand& hand) {
    // Read before the record is offered, since the offer is what opens the arm.
    const float closed = Turntable()->RightArmTransform->LocalPosition().z;
    co_await OfferRecord(hand, Disc(), Turntable());
    co_await Wait(0.5f);
    ExpectNear(Turntable()->RightArmTransform->LocalPosition().z, closed + Turntable()->ArmOpenDistance, 0.001f,
               "the open arm");
    Expect(Assistant::AllAssistants().empty(), "no clone before the record is on");
    player.Shot("offered");
    co_await DropRecordOn(hand, Turntable());
}

Routine TakeOff(Hand& hand) {
    co_await hand.Grab(Spot(Disc()) + Axis::Up * 0.14f);
    co_await hand.Reach(hand.Position() + Axis::Up * 0.35f);
    // Both must come about within the limit: the player lets go of its record, and the record's
    // clone disappears.
    co_await WaitUntil([] { return !Turntable()->Record && Assistant::AllAssistants().empty(); },
                       "the clone to go with the record", 2.0f);
    Expect(static_cast<bool>(hand.Held()), "the record to come off in the hand");
}

}

VESSEN_SCENARIO(HandsRecord, .Name = "hands-record", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    co_await Wait(0.5f);
    co_await player.Teleport(Vector3(2.0f, 0.0f, -0.7f));
    co_await player.Face(Turntable()->Loc_SnapRecord);
    co_await PutOn(player, player.Right);
    co_await ExpectPlaying();
    co_await player.WalkTo(Vector3(1.6f, 0.0f, -0.5f));
    co_await player.LookAt(Vector3(3.0f, 1.2f, -1.2f));
    player.Shot("playing");

    co_await player.Restart();
    co_await ExpectPlaying();
    co_await TakeOff(player.Right);
}

}
