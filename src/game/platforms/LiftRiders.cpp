/*
 * Adapts things inside a room to a lift that moves it. Loose items are made kinematic from the
 * start of the transition out to the end of the transition in, joints are tied to the room's body
 * as they wake, and a renderer can copy lightmap settings on request.
 */
#include "game/platforms/LiftRiders.h"

#include "engine/physics/Joint.h"
#include "engine/render/Renderer.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformTransition.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

VESSEN_REGISTER(KinematicDuringPlatformTransition);
VESSEN_REGISTER(ParentJointsToPlatform);
VESSEN_REGISTER(PlatformLightmapFixer);

void KinematicDuringPlatformTransition::Describe(TypeInfo<KinematicDuringPlatformTransition>& type) {
    type.Field("TargetItem", &KinematicDuringPlatformTransition::TargetItem);
    type.ExecuteAfter<KVRInteractableItem>();
}

void KinematicDuringPlatformTransition::Awake() {
    const Ref<PlatformTransition> lift = PlatformTransition::Instance();
    if (!lift)
        return;
    // An item that wakes during a ride has missed the start signal, so it is held at once.
    if (lift->ChangingPlatforms())
        Hold();
    lift->PlatformStartedTransitionOut.Subscribe(this, [this] { Hold(); });
    lift->PlatformFinishedTransitionIn.Subscribe(this, [this] { LetGo(); });
}

void KinematicDuringPlatformTransition::Hold() {
    if (TargetItem)
        kinematicLayer = TargetItem->KinematicState().AddOverrideLayer(true);
    else
        Log::Error("Target Item was null");
}

void KinematicDuringPlatformTransition::LetGo() {
    // The exchange empties the handle, so a LetGo without a Hold before it does nothing.
    if (kinematicLayer)
        TargetItem->KinematicState().RemoveOverrideLayer(std::exchange(kinematicLayer, {}));
}

void ParentJointsToPlatform::Awake() {
    if (const auto content = GetComponentInParent<PlatformContent>())
        for (const Ref<Joint>& joint : GetComponentsInChildren<Joint>())
            if (!joint->ConnectedBody())
                joint->SetConnectedBody(content->JointsRigidbody);
}

void PlatformLightmapFixer::Describe(TypeInfo<PlatformLightmapFixer>& type) {
    type.Field("ApplyLightmapsTo", &PlatformLightmapFixer::ApplyLightmapsTo)
        .Method("Apply", &PlatformLightmapFixer::Apply);
}

void PlatformLightmapFixer::Apply() {
    if (const auto registry = PlatformManager::Instance()) {
        // The index picks the lightmap and the scale and offset pick the area within it, so both
        // must be copied.
        ApplyLightmapsTo->LightmapIndex = registry->LightmappedPlatformRenderer->LightmapIndex;
        ApplyLightmapsTo->LightmapScaleOffset = registry->LightmappedPlatformRenderer->LightmapScaleOffset;
    }
}

}
