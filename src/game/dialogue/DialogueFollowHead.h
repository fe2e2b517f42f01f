#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline game {

/// Glides to the head's pose, without its roll, whenever the head has strayed far enough; so what hangs from it stays
/// in sight and still holds still for reading.
class DialogueFollowHead final : public Component {
public:
    /// Without one, the real player's head.
    Ref<Transform> Target;
    float LerpTime = 1.25f;        ///< s
    float AngularDeadband = 0.0f;  ///< degrees
    /// Tighter than the angular deadband, so that what hangs below the line of sight stays below it when the head
    /// looks down at something.
    float PitchDeadband = 180.0f;   ///< degrees
    float PositionDeadband = 0.0f;  ///< m
    bool UseFixedUpdate = true;

    static void Describe(TypeInfo<DialogueFollowHead>& type);
    void SnapToTarget();

private:
    void Awake() override { Place(1.0f); }
    void FixedUpdate() override;
    void Update() override;

    const Transform& Followed() const;
    void Follow();
    void Place(float share);

    Vector3 targetPosition, previousPosition;
    /// None until the target has been seen.
    std::optional<Quaternion> targetRotation;
    Quaternion previousRotation;
    float progress = 0.0f;
};

}
