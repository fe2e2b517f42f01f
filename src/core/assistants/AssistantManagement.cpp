/*
 * Turns recordings into live clones, and gathers live clones back into a set or its JSON. Loading
 * only schedules a job; when that runs, each clone is checked, spawned disabled, given its
 * recording and then enabled.
 */
#include "core/assistants/AssistantManagement.h"

#include "core/assistants/AssistantTransitionController.h"
#include "core/assistants/CloningTool.h"
#include "core/harness/GameHarness.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/serialization/CoreUtils.h"

namespace vessen::inline core::AssistantManagement {
namespace {

Ref<GameObject> TemplateFor(const IRigInputRecording& recording) {
    const CloningTool::Params& params = CloningTool::Params::Instance();
    return recording.IsAuthored ? params.AuthoredRigClonePrefab : params.DefaultRigClonePrefab;
}

void Spawn(const AssistantRecording& data, const LoadOptions& options) {
    // Runs before anything is spawned, so a bad recording leaves no object behind, and the
    // dereference below can count on a recording.
    data.Check();
    const TransformStruct& start = data.Recording->StartingTransform;
    // Spawned disabled so that the clone does not wake before it has its recording.
    const Ref<GameObject> object = CoreUtils::SpawnPrefab(
        options.PrefabOverride ? options.PrefabOverride : TemplateFor(*data.Recording), start.Position, start.Rotation,
        {.Parent = options.Parent, .CoordinateSpace = CoreUtils::Space::Self, .SpawnDisabled = true});
    object->SetName(fmt::format("AssistantPlayerRig({})", data.Identity));
    const Ref<Assistant> clone = object->GetComponent<Assistant>();
    try {
        clone->PlayRecording(data, options.Clock, options.Mirrored);
    } catch (const std::exception&) {
        // The half-made rig is removed before the failure goes on to the loop in
        // LoadAssistantsIntoScene, which reports it.
        DestroyImmediate(object);
        throw;
    }
    object->SetActive(true);
    // Needs the object active, because the controller's Awake collects the base materials that the
    // effect looks up.
    if (options.UseSpawnEffects)
        clone->TransitionController->StartTransitionInEffect();
}

}

void LoadAssistantsIntoScene(std::vector<AssistantRecording> assistants, const LoadOptions& options) {
    // The job holds its own recordings and options, since it may run after the caller's are gone.
    const auto spawnAll = [assistants = std::move(assistants), options] {
        // Tells a parent that was given and has since been destroyed from one that was never
        // given; the latter still gets its clones.
        if (options.Parent.WasSet() && !options.Parent)
            return;
        // One clone that cannot be made costs only that clone.
        for (const AssistantRecording& data : assistants) {
            try {
                Spawn(data, options);
            } catch (const std::exception& failure) {
                Log::Error("The clone [{}] was left out: {}", data.Identity, failure.what());
                if (options.OnLeftOut)
                    options.OnLeftOut(data, failure);
            }
        }
    };
    VessenSystemScheduler::ScheduleSystem(options.Spawner ? options.Spawner : Ref<Component>(GameHarness::Instance()),
                                          SystemExecutionTimeslot::GameObjectInstantiation, spawnAll,
                                          {.RunIfDisabled = true, .RunOnce = true});
}

void LoadAssistantIntoScene(AssistantRecording assistant, const LoadOptions& options) {
    LoadAssistantsIntoScene({std::move(assistant)}, options);
}

AssistantSet SetOf(const std::vector<Ref<Assistant>>& assistants, int nextIdentity) {
    // Takes the clones in the order given. The identity counter comes from the caller and is not
    // worked out from them.
    AssistantSet set{.NextIdentity = nextIdentity};
    for (const Ref<Assistant>& clone : assistants)
        set.Recordings.push_back(clone->Data());
    return set;
}

std::string SaveAssistantsToJSON(const std::vector<Ref<Assistant>>& assistants) {
    // Writes 0 as the next identity, whatever identities the clones carry.
    return SetOf(assistants, 0).ToJson();
}

}
