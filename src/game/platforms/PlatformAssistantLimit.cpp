/*
 * Listens for the start of a recording on the player's cloning tool and cancels it when the room
 * already holds its full number of clones. A refusal also shows a bubble at the off hand and
 * unlocks an achievement. The bubble is remembered so that the next refusal, or the end of this
 * component, can hide it.
 */
#include "game/platforms/PlatformAssistantLimit.h"

#include "core/assistants/CloningTool.h"
#include "core/hud/HelpBubble.h"
#include "core/player/RealPlayer.h"
#include "game/achievements/AchievementManager.h"
#include "game/platforms/PlatformContent.h"

namespace vessen::inline game {

VESSEN_REGISTER(PlatformAssistantLimit);

void PlatformAssistantLimit::Describe(TypeInfo<PlatformAssistantLimit>& type) {
    type.Field("MaxAssistantCount", &PlatformAssistantLimit::MaxAssistantCount);
}

void PlatformAssistantLimit::Awake() {
    const Ref<CloningTool> tool = RealPlayer::Instance()->GetComponent<CloningTool>();
    tool->OnStartRecording.Subscribe(this, [this, tool] { RefuseWhenFull(*tool); });
}

void PlatformAssistantLimit::RefuseWhenFull(CloningTool& tool) {
    constexpr float BubbleSeconds = 2.5f;
    // With a limit of 25, a recording that starts beside 24 clones goes on, and one that starts
    // beside 25 is refused.
    if (GetComponent<PlatformContent>()->Context->AssistantCount() < MaxAssistantCount)
        return;
    // Takes down the bubble of an earlier refusal, so that quick repeats do not pile up.
    HideBubble();
    bubble = HelpBubble::Spawn(RealPlayer::Instance()->Rig->OffHand()->AccessoryAnchor, {0.0f, 0.06f, 0.0f},
                               "Cannot create more clones, delete some first.", true, true, BubbleSeconds);
    tool.CancelRecording();
    AchievementManager::Unlock(AchievementID::MaxClonesOnPlatform);
}

void PlatformAssistantLimit::HideBubble() const {
    if (bubble)
        bubble->Hide();
}

}
