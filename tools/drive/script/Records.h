#pragma once

#include "core/records/AssistantRecord.h"
#include "core/records/AssistantRecordPlayer.h"
#include "script/Hand.h"

namespace vessen::inline script {

/// Takes the record and holds it over the record player's spindle, a little out of line, 0.3 m above its place.
Routine OfferRecord(Hand& hand, Ref<AssistantRecord> record, Ref<AssistantRecordPlayer> turntable);
/// From there, down onto the spindle; the hand lets go and rests.
Routine DropRecordOn(Hand& hand, Ref<AssistantRecordPlayer> turntable);

}
