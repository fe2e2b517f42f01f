/*
 * Fills the ring by handing its shader a progress value through a property block, passed to the
 * renderer on each SetProgress call.
 */
#include "core/hud/CircleLoading.h"

namespace vessen::inline core {

VESSEN_REGISTER(CircleLoading);

void CircleLoading::Describe(TypeInfo<CircleLoading>& type) {
    type.Field("QuadRenderer", &CircleLoading::QuadRenderer).Method("SetProgress", &CircleLoading::SetProgress);
}

void CircleLoading::SetProgress(float progress) {
    constexpr PropertyId Progress = "_Progress";
    block.SetFloat(Progress, progress);
    QuadRenderer->SetPropertyBlock(&block);
}

}
