#pragma once

#include "core/assistants/ArmRigging.h"
#include "utilities/general/ScriptParams.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class AnimationClip;
class Animator;
class Material;
class Renderer;
}

namespace vessen::inline kappel {
class KVRHand;
}

namespace vessen::inline core {

class Assistant;
class HelpBubble;

/// Dresses a clone's rig with a body. It is posed in rendered frames, and gameplay reads none of it.
class AssistantVisuals final : public Component {
public:
    struct Params : ScriptParams<Params> {
        /// For loops of one measure, of any other length, and of four.
        Ref<Material> BackPlateMaterial1, BackPlateMaterial2, BackPlateMaterial4;
        /// The distances below count only while there are more clones than this.
        int MaxClonesToDisableAnimations = 18;
        float DisableHandAnimationDistance = 3.0f;  ///< m
        float LowFrameRateDistance = 5.0f;          ///< m
        /// Beyond that, the body is posed in one of so many frames.
        int LowFrameRateSkip = 2;

        static void Describe(TypeInfo<Params>& type);
    };

    /// How far a hand is closed, as a time in its clip.
    class HandAnimation {
    public:
        static constexpr float Relaxed = 0.3f, Closed = 1.0f;

        /// Once in a rendered frame.
        float Update(bool holdButtonDown);

    private:
        SpringFloat spring{10.0f, 3.0f};
        /// The frames for which it still stays closed, so that even the shortest grab shows.
        int timer = 0;
    };

    /// The rigid parts of the body.
    std::vector<Ref<Renderer>> BodyRenderers;
    /// Its material reads "_RingProgress".
    Ref<Renderer> BackPlateRenderer;
    Ref<Animator> HandAnimator;
    Ref<AnimationClip> LHandClose, RHandClose;
    Ref<Transform> SkeletonTorso;
    Vector3 TorsoHeadOffset;  ///< m, world axes
    ArmRigging LeftArmRig, RightArmRig;
    Ref<Transform> SkinTorso, SkinHead;
    float TwistCorrectionStrengthAll = 0.0f, TwistCorrectionStrengthBicep = 0.0f, TwistCorrectionStrengthForearm = 0.0f;
    Ref<KVRHand> LeftHand, RightHand;

    static void Describe(TypeInfo<AssistantVisuals>& type);

    void UpdateRigging();
    void UpdateEffects() const;
    /// Draws the body again with this material, or with none no longer.
    void SetHighlight(Ref<Material> material) const;
    /// It hides when the clone is destroyed.
    Ref<HelpBubble> ShowDeleteHint() const;

private:
    void Awake() override;
    void UpdateSkeleton() const;

    Ref<Assistant> assistant;
    Matrix4 skinTorsoOffset;
    Vector3 skinHeadPositionOffset;
    Quaternion skinHeadRotationOffset;
    HandAnimation lHand, rHand;
};

/// Poses every clone's body, once in a rendered frame.
class AssistantAnimationManager final : public Component {
    void Update() override;
};

}
