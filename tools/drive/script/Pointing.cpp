#include "engine/ui/Canvas.h"
#include "script/Player.h"

namespace vessen::inline script {

Routine Hand::Click(Spot target) {
    co_await PointAt(target);
    // The laser is cast once a frame, which may be several steps.
    co_await WaitSteps(4);
    const CanvasHit hit = Canvas::Raycast({InGame().CurrentPosition(), InGame().CurrentForward()});
    Expect(hit && Distance(hit.Point, target.Now()) < 0.02f,
           fmt::format("the laser to meet a menu at {:.2f}", target.Now()));
    co_await PullTrigger();
    co_await WaitSteps(4);
}

}
