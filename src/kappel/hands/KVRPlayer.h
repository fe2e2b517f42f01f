#pragma once

#include "kappel/hands/KVRHand.h"

namespace vessen::inline kappel {

enum class KVRSDKIntegrations { Desktop, Oculus, SteamVR };
VESSEN_ENUM(KVRSDKIntegrations, Desktop, Oculus, SteamVR);

/// Marks a rig's head.
class KVRHead final : public Component {};

/// The pair of hands on a rig's root: the player's, or a clone's.
class KVRPlayer final : public Component {
public:
    bool PhysicalHands = true;
    /// Hides a hand that holds something, in place of ghosting it.
    bool MakeControllerInvisibleOnInteraction = false;
    /// The kit switches the hands' materials and ghost renderers itself.
    bool AutomaticallySetControllerTransparency = true;
    bool VibrateOnHover = true;
    /// How many steps a throw is averaged over.
    int VelocityHistorySteps = 3;
    Event<> OnInitialized;
    Ref<KVRHead> Head;
    Ref<KVRHand> LeftHand, RightHand;
    /// Left, then right.
    std::vector<Ref<KVRHand>> Hands;
    KVRSDKIntegrations CurrentIntegrationType = KVRSDKIntegrations::Desktop;
    bool DEBUGDropFrames = false;
    int DEBUGSleepPerFrame = 13;  ///< ms

    static void Describe(TypeInfo<KVRPlayer>& type);
    /// In the order they woke.
    static const std::vector<Ref<KVRPlayer>>& Instances();
    /// The first of them: normally the real player's.
    static Ref<KVRPlayer> Instance();

    /// The hand that a hover collider belongs to, if it is one of this player's.
    Ref<KVRHand> GetHand(const Collider& collider) const;
    void SetupIntegration();

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}
