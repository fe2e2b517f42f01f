#pragma once

#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class Animator;
}

namespace vessen::inline core {
struct XRControllerInputs;
}

namespace vessen::inline prototype {

/// How a hand holds what it grabs.
class HandPose final : public Component {
public:
    enum class HandPoseId { Default, Generic, PingPongBall, Controller };
    VESSEN_NESTED_ENUM(HandPoseId, Default, Generic, PingPongBall, Controller);

    HandPoseId PoseId = HandPoseId::Default;

    static void Describe(TypeInfo<HandPose>& type);
};

/// A human hand that follows the controller's grip, trigger and thumb: it closes, points, pinches and gives a thumbs
/// up. Only for headset input; on any other it removes itself.
class HumanHand final : public Component {
public:
    static constexpr float SpringStiffness = 2000.0f;  ///< 1/s²
    static constexpr float SpringDamping = 80.0f;      ///< 1/s
    static constexpr std::string_view PointLayer = "Point Layer", ThumbLayer = "Thumb Layer";
    static constexpr std::string_view FlexParameter = "Flex", PoseParameter = "Pose", PinchParameter = "Pinch";

    Ref<engine::Animator> Animator;
    Ref<HandPose> DefaultGrabPose;

    static void Describe(TypeInfo<HumanHand>& type);

private:
    void Awake() override;
    void FixedUpdate() override;

    int animLayerIndexThumb = -1, animLayerIndexPoint = -1;
    SpringFloat point{SpringStiffness, SpringDamping}, thumbsUp{SpringStiffness, SpringDamping},
        pinch{SpringStiffness, SpringDamping}, flex{SpringStiffness, SpringDamping};
    const XRControllerInputs* handInputs = nullptr;
};

}
