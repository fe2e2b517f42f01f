/*
 * Locks a LodGroup to one level between jumps of the view. A LODRenderer that becomes visible
 * reports its level, the first report after a reset is forced on the group, and a teleport or
 * camera change returns the group to automatic, ready for the next report.
 */
#include "game/lighting/LodController.h"

#include "core/travel/TeleportTool.h"
#include "engine/render/LodGroup.h"

namespace vessen::inline game {

VESSEN_REGISTER(LodController);
VESSEN_REGISTER(LODRenderer);

void LodController::Describe(TypeInfo<LodController>& type) {
    type.Field("OnlySwapLodsOnPlayerTeleport", &LodController::OnlySwapLodsOnPlayerTeleport);
}

void LODRenderer::Describe(TypeInfo<LODRenderer>& type) {
    type.Field("LodLevel", &LODRenderer::LodLevel);
}

void LodController::Awake() {
    lods = GetComponent<LodGroup>();
    disabled = !OnlySwapLodsOnPlayerTeleport;
}

void LodController::OnEnable() {
    const Ref<TeleportTool> teleport = TeleportTool::Instance();
    if (!teleport) {
        ResetLods();
        // Nothing in this class clears the flag again, so later reports are ignored and the group
        // stays automatic.
        disabled = true;
        for (const Ref<LODRenderer>& renderer : GetComponentsInChildren<LODRenderer>())
            renderer->SetEnabled(false);
    }
    if (disabled)
        return;
    teleportEventListener = teleport->TeleportExecuted.Subscribe(this, [this] { ResetLods(); });
    if (const Ref<ICameraChanger> profiler = FindObjectOfType<ICameraChanger>(Inactive::Include))
        profilerEventListener = profiler->OnChangeCamera.Subscribe(this, [this] { ResetLods(); });
}

void LodController::OnDisable() {
    teleportEventListener.Dispose();
    profilerEventListener.Dispose();
}

void LodController::ResetLods() {
    lods->ForceLevel(LodGroup::Automatic);
}

void LodController::OnActivateLodLevel(int lodLevel) {
    // If level 2 is seen first after a reset, it is forced; a report of level 0 then finds the
    // group no longer automatic and changes nothing.
    if (!disabled && lods->ForcedLevel() == LodGroup::Automatic)
        lods->ForceLevel(lodLevel);
}

}
