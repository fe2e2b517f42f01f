#include "utilities/springs/Springs.h"

namespace vessen::inline utilities {

void SpringQuaternion::Step(float dt) {
    const AxisAngle error = ToAxisAngle(TargetValue * Inverse(CurrentValue * Sign(Dot(TargetValue, CurrentValue))));
    CurrentVelocity +=
        (SpringConstantK * error.Axis * (error.Degrees * DegToRad) - SpringConstantDamping * CurrentVelocity) * dt;
    CurrentValue = Normalized(AngleAxis(Length(CurrentVelocity) * dt * RadToDeg, CurrentVelocity) * CurrentValue);
}

}
