/*
 * Adds one to a frame count before each fixed step, even while the component is disabled, and
 * carries that count through saves. Restoring sets the count first and then poses the clones by
 * it.
 */
#include "core/clock/PlatformTime.h"

#include "core/assistants/Assistant.h"
#include "core/clock/LoopingManager.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/serialization/SaveState.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

namespace vessen::inline core {

VESSEN_REGISTER(PlatformTime);

void PlatformTime::Describe(TypeInfo<PlatformTime>& type) {
    type.Extends<SavableBehaviour>().ExecuteAfter<LoopingManager>();
}

Ref<PlatformTime> PlatformTime::Instance() {
    return FindCached<PlatformTime>();
}

void PlatformTime::Awake() {
    SavableBehaviour::Awake();
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::BeforeFixedUpdate, [this] { ++currentFrame; },
                                          {.RunIfDisabled = true});
}

void PlatformTime::Save(SaveState& state) {
    state.Put("CurrentFrame", currentFrame);
}

void PlatformTime::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    // The global clock's range check applies here too: a saved frame of -1 is refused and the
    // count stays.
    LoopingManager::RestoreFrame(state, currentFrame);
    // The clones jump to the restored phase now, so that their hands do not sweep there through the room.
    for (const Ref<Assistant>& clone : Assistant::AllAssistants()) {
        clone->Rig().Input->UpdatePlaybackDevices();
        clone->Rig().Controller->UpdatePose();
    }
    // One call after the loop covers the new poses of all the clones.
    Physics::SyncTransforms();
}

}
