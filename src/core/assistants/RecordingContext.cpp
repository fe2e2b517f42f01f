/*
 * Turns recordings into assistants parented under AssistantRoot, and answers every later question
 * by walking that transform's direct children, so there is no separate list to keep in step. The
 * one thing remembered here is nextIdentity: CreateAssistants takes it over from a set,
 * AddAssistantFromRecording hands it out and advances it, and CollectAssistants writes it back
 * into the set it returns.
 */
#include "core/assistants/RecordingContext.h"

#include "core/assistants/AssistantManagement.h"
#include "engine/scene/Scene.h"

namespace vessen::inline core {

VESSEN_REGISTER(RecordingContextManager);

void RecordingContext::AddAssistantFromRecording(std::shared_ptr<const IRigInputRecording> recording,
                                                 Ref<GameObject> prefabOverride, std::optional<RigPose> poseAtStart,
                                                 std::optional<RigPose> poseAtEnd, int minLoopMeasures, bool mirrored) {
    // The post-increment gives this recording the current number and leaves the next one for
    // whoever follows.
    AssistantManagement::LoadAssistantIntoScene(
        {std::move(recording), poseAtStart, poseAtEnd, nextIdentity++, minLoopMeasures},
        {.Parent = AssistantRoot,
         .PrefabOverride = prefabOverride,
         .Clock = Clock(),
         .UseSpawnEffects = true,
         .Mirrored = mirrored});
}

void RecordingContext::CreateAssistants(const AssistantSet& set, bool useSpawnEffects,
                                        const AssistantManagement::LeftOut& onLeftOut) {
    // Replaces the count instead of adding to it. After a set whose NextIdentity is 5, the next
    // added recording gets 5 and CollectAssistants then reports 6.
    nextIdentity = set.NextIdentity;
    // Encoded while the room loads, so that its first save does not stall a frame of play.
    if (ContextType == Priority::Platform)
        for (const AssistantRecording& clone : set.Recordings)
            clone.RecordingJson();
    AssistantManagement::LoadAssistantsIntoScene(
        set.Recordings,
        {.Parent = AssistantRoot, .Clock = Clock(), .UseSpawnEffects = useSpawnEffects, .OnLeftOut = onLeftOut});
}

std::vector<Ref<Assistant>> RecordingContext::EnumerateAssistants() const {
    std::vector<Ref<Assistant>> clones;
    for (const Ref<Transform>& child : AssistantRoot->Children())
        if (const Ref<Assistant> clone = child->GetComponent<Assistant>())
            clones.push_back(clone);
    return clones;
}

int RecordingContext::AssistantCount() const {
    return AssistantCount([](const Assistant&) { return true; });
}

// Counts in place, without building the vector that EnumerateAssistants returns. The component is
// checked first, so children without an Assistant are skipped and never reach the test.
int RecordingContext::AssistantCount(const std::function<bool(const Assistant&)>& counts) const {
    const auto isCounted = [&](const Ref<Transform>& child) {
        const Ref<Assistant> clone = child->GetComponent<Assistant>();
        return clone && counts(*clone);
    };
    return static_cast<int>(std::ranges::count_if(AssistantRoot->Children(), isCounted));
}

AssistantSet RecordingContext::CollectAssistants() const {
    return AssistantManagement::SetOf(EnumerateAssistants(), nextIdentity);
}

// Walks the vector from EnumerateAssistants, not the root's own children, so the loop does not
// depend on what Destroy does to them. nextIdentity stays as it is, so numbers are not handed out
// again.
void RecordingContext::DestroyAssistants() const {
    for (const Ref<Assistant>& clone : EnumerateAssistants())
        Destroy(clone->GetGameObject());
}

Ref<RecordingContextManager> RecordingContextManager::Instance() {
    return FindCached<RecordingContextManager>();
}

}
