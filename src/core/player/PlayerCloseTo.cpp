/*
 * Tests the rig's distance to a place that is looked up again at each check, so a moving target
 * from LocationGetter is followed.
 */
#include "core/player/PlayerCloseTo.h"

#include "core/player/RealPlayer.h"
#include "utilities/numbers/AmbitMath.h"

namespace vessen::inline core {

VESSEN_REGISTER(PlayerCloseTo);

void PlayerCloseTo::Describe(TypeInfo<PlayerCloseTo>& type) {
    type.Extends<WaitCondition>()
        .Field("LocationGetter", &PlayerCloseTo::LocationGetter)
        .Field("Location", &PlayerCloseTo::Location)
        .Field("Distance", &PlayerCloseTo::Distance);
}

bool PlayerCloseTo::IsComplete() const {
    const Vector3 target = LocationGetter ? LocationGetter()->Position() : Location;
    // The comparison is strict, so a Distance of 0 is never met. It needs a real player in the
    // scene.
    return AmbitMath::DistanceAlongFloor(RealPlayer::Instance()->Rig->GetTransform().Position(), target) < Distance;
}

}
