/*
 * Turns a time counted from the start of the delay into a loop number and a position within that
 * loop, which a derived state shows through Apply.
 */
#include "engine/animation/TweenState.h"

namespace vessen::inline engine {

double detail::TweenState::FullDuration() const {
    return Loops < 0 ? Infinity : Delay + double{Duration} * Loops;
}

void detail::TweenState::GoTo(double time) {
    Elapsed = std::min(time, FullDuration());
    if (!begun && time + TimeTolerance < Delay)
        return;
    if (!std::exchange(begun, true))
        Begin();

    const bool ended = time + TimeTolerance >= FullDuration();
    const double running = std::max(time - Delay, 0.0);
    // With a delay of 1, a duration of 2 and 3 loops, time 5.5 gives 4.5 running, so loop 2 at
    // position 0.5.
    const int reached = ended ? Loops - 1 : Duration > 0.0f ? FloorToInt(running / Duration) : 0;
    const auto show = [this](float position) {
        Apply(Looping == LoopType::Yoyo && loop % 2 == 1 ? Duration - position : position);
    };
    // The end of the old loop and the start of the new one are both shown, so a step across the
    // boundary skips neither value.
    if (reached > loop) {
        show(Duration);
        loop = reached;
        show(0.0f);
    }
    loop = reached;
    show(ended ? Duration : static_cast<float>(running - double{Duration} * loop));

    if (!std::exchange(complete, ended) && ended && OnComplete && !Killed)
        OnComplete();
}

float detail::TweenState::FractionAt(float position) const {
    const float fraction = Duration > 0.0f ? position / Duration : 1.0f;
    return EasingCurve ? EasingCurve->Evaluate(fraction) : Eased(Easing, fraction);
}

}
