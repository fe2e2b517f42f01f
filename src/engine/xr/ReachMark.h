#pragma once

#include "engine/input/DeviceStates.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Shows in the window where an empty hand will close when that is in the air, where nothing else is drawn: a ring
/// there, facing the eye, and its shadow on whatever lies below it, which tells how far away it is.
class ReachMark final : public Component {
public:
    Ref<Transform> Ring;
    Ref<Transform> Shadow;

    static void Describe(TypeInfo<ReachMark>& type);
    /// A point in the room, given with the head's pose there; none hides the mark.
    void Show(const std::optional<Vector3>& inRoom, const TrackedPose& head);

private:
    void LateUpdate() override;

    std::optional<Vector3> point;
    TrackedPose seenFrom;
};

}
