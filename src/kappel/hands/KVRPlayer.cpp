/*
 * Sets up a rig's pair of hands and keeps the list of live rigs. On waking, a rig joins the list,
 * finds its head, settles which integration is in use, and only then prepares its hands and
 * announces that it is ready. The list is shared through a service, and a rig leaves it when
 * destroyed, so Instance then moves on to the next oldest.
 */
#include "kappel/hands/KVRPlayer.h"

#include "kappel/devices/RigDevices.h"

#include <thread>

namespace vessen::inline kappel {
namespace {

// A type of its own, so that the service lookup has something distinct to find this list by.
struct LivePlayers : std::vector<Ref<KVRPlayer>> {};

}

VESSEN_REGISTER(KVRHead);
VESSEN_REGISTER(KVRPlayer);

void KVRPlayer::Describe(TypeInfo<KVRPlayer>& type) {
    type.Field("PhysicalHands", &KVRPlayer::PhysicalHands)
        .Field("MakeControllerInvisibleOnInteraction", &KVRPlayer::MakeControllerInvisibleOnInteraction)
        .Field("AutomaticallySetControllerTransparency", &KVRPlayer::AutomaticallySetControllerTransparency)
        .Field("VibrateOnHover", &KVRPlayer::VibrateOnHover)
        .Field("VelocityHistorySteps", &KVRPlayer::VelocityHistorySteps)
        .Field("OnInitialized", &KVRPlayer::OnInitialized)
        .Field("Head", &KVRPlayer::Head)
        .Field("LeftHand", &KVRPlayer::LeftHand)
        .Field("RightHand", &KVRPlayer::RightHand)
        .Field("DEBUGDropFrames", &KVRPlayer::DEBUGDropFrames)
        .Field("DEBUGSleepPerFrame", &KVRPlayer::DEBUGSleepPerFrame);
}

const std::vector<Ref<KVRPlayer>>& KVRPlayer::Instances() {
    return Service<LivePlayers>();
}

Ref<KVRPlayer> KVRPlayer::Instance() {
    return Instances().empty() ? nullptr : Instances().front();
}

void KVRPlayer::Awake() {
    Service<LivePlayers>().push_back(this);
    if (!Head)
        Head = GetComponentInChildren<KVRHead>();
    if (!LeftHand || !RightHand)
        Log::Error("[FATAL ERROR] Please set the left and right hand to a kvrhands.");
    // Comes before the hands are prepared, so that CurrentIntegrationType is already set when
    // PreInitialize receives this player.
    SetupIntegration();
    // A list that is already filled is left as it is, and its hands are not prepared here. A
    // missing hand still takes its place as null, so left stays at index 0 and right at 1.
    if (Hands.empty()) {
        Hands = {LeftHand, RightHand};
        for (const Ref<KVRHand>& hand : Hands)
            if (hand)
                hand->PreInitialize(*this);
    }
    OnInitialized.Emit();
}

void KVRPlayer::SetupIntegration() {
    CurrentIntegrationType = RigDevices::DetermineCurrentIntegration(*this);
}

Ref<KVRHand> KVRPlayer::GetHand(const Collider& collider) const {
    // Compares by collider id, and skips the null entries that a missing hand leaves in the list.
    for (const Ref<KVRHand>& hand : Hands)
        if (hand && std::ranges::count(hand->GetHoverColliders(), collider.Id(), &Ref<Collider>::Id) > 0)
            return hand;
    return {};
}

void KVRPlayer::FixedUpdate() {
    // Stalls each fixed step on purpose, to try out low frame rates.
    if (DEBUGDropFrames)
        std::this_thread::sleep_for(std::chrono::milliseconds(DEBUGSleepPerFrame));
}

void KVRPlayer::OnDestroy() {
    std::erase(Service<LivePlayers>(), this);
}

}
