/*
 * Moves a record by hand to a turntable in two stages, so that a caller can act while it hovers.
 */
#include "script/Records.h"

#include "script/Vocabulary.h"

namespace vessen::inline script {

// The turn that would bring the record into its snap pose is applied to the hand, plus 20 degrees
// about the vertical.
Routine OfferRecord(Hand& hand, Ref<AssistantRecord> record, Ref<AssistantRecordPlayer> turntable) {
    const Transform& snap = *turntable->Loc_SnapRecord;
    co_await hand.Grab(record);
    co_await hand.Reach(hand.Position() + Axis::Up * 0.4f);
    // Not quite in line: the record player sees to the rest.
    co_await hand.Turn(Euler(0.0f, 20.0f, 0.0f) * snap.Rotation() * Inverse(record->GetTransform().Rotation()) *
                           hand.Rotation(),
                       0.4f);
    co_await hand.Carry(snap.Position() + Axis::Up * 0.3f);
}

Routine DropRecordOn(Hand& hand, Ref<AssistantRecordPlayer> turntable) {
    co_await hand.Carry(turntable->Loc_SnapRecord->Position() + Axis::Up * 0.1f);
    co_await hand.Release();
    co_await hand.Rest();
}

}
