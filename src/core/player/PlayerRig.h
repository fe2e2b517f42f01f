#pragma once

#include "core/player/RigInputState.h"

namespace vessen::inline core {

class DesktopRigController;
class PlayerRig;
class XRRigController;
class XRRigInputState;

/// Marks a rig's head.
class PlayerHead final : public Component {};

class PlayerHand final : public Component {
public:
    enum class Hand { Left, Right };
    VESSEN_NESTED_ENUM(Hand, Left, Right);

    Hand AssociatedHand = Hand::Left;
    /// Where tools such as the pause menu and the wrist clock attach.
    Ref<Transform> AccessoryAnchor;
    Ref<PlayerRig> Rig;

    static void Describe(TypeInfo<PlayerHand>& type);

private:
    void Awake() override;
};

/// Poses a rig's head and hands from one kind of input.
class RigController : public Component {
public:
    virtual void UpdatePose() = 0;
};

/// The body that the player and every clone share: a head, two hands, and an input that is live or replayed.
class PlayerRig final : public Component {
public:
    /// The player's own, not a clone's.
    bool IsReal = false;
    Ref<PlayerHand> LeftHand, RightHand;
    Ref<PlayerHead> Head;
    /// Set once, before the rig's hands wake.
    std::unique_ptr<RigInputState> Input;
    /// The enabled one.
    Ref<RigController> Controller;

    static void Describe(TypeInfo<PlayerRig>& type);

    void Initialize(std::unique_ptr<RigInputState> input);
    void PlayRecording(const IRigInputRecording& recording, const PlaybackOptions& options);

    /// Null on a desktop rig.
    XRRigInputState* XRInput() const;
    Ref<PlayerHand> MainHand() const { return Input && Input->IsLeftHanded() ? LeftHand : RightHand; }
    Ref<PlayerHand> OffHand() const { return MainHand() == LeftHand ? RightHand : LeftHand; }
    bool IsInAuthorMode() const;

    void OnLoaded() override;

private:
    void Awake() override;
    void EnablePlayerController();

    Ref<XRRigController> xrRigController;
    Ref<DesktopRigController> desktopRigController;
    bool isAuthoredPlayback = false;
};

/// The local poses of a rig's head and hands.
struct RigPose {
    TransformStruct Head, LeftHand, RightHand;

    static RigPose Of(const PlayerRig& rig);
    static void Describe(TypeInfo<RigPose>& type);
};

}
