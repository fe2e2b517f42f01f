#pragma once

#include "core/assistants/AssistantManagement.h"
#include "utilities/general/ModifierStack.h"

#include <functional>

namespace vessen::inline core {

/// Where new clones go, and which clock they follow. Its owner makes it with std::make_shared.
class RecordingContext {
public:
    /// Its kind, and its priority on the stack.
    enum class Priority { Global, Platform, AssistantRecord };

    const Priority ContextType;
    /// The parent of its clones. Without one they are roots of the active scene, and it cannot list them.
    Ref<Transform> AssistantRoot;

    explicit RecordingContext(Priority type) : ContextType(type) {}

    ClockType Clock() const { return ContextType == Priority::Global ? ClockType::Global : ClockType::Platform; }

    /// The clones of these two appear in the next fixed step.
    void AddAssistantFromRecording(std::shared_ptr<const IRigInputRecording> recording, Ref<GameObject> prefabOverride,
                                   std::optional<RigPose> poseAtStart, std::optional<RigPose> poseAtEnd,
                                   int minLoopMeasures, bool mirrored);
    void CreateAssistants(const AssistantSet& set, bool useSpawnEffects,
                          const AssistantManagement::LeftOut& onLeftOut = {});

    std::vector<Ref<Assistant>> EnumerateAssistants() const;
    /// As many as EnumerateAssistants lists, for those who ask in every step.
    int AssistantCount() const;
    /// Of those, as many as pass the test.
    int AssistantCount(const std::function<bool(const Assistant&)>& counts) const;
    AssistantSet CollectAssistants() const;
    void DestroyAssistants() const;

private:
    int nextIdentity = 0;
};

/// Holds the stack of contexts whose top receives the player's recordings. Rooms and records push their own.
class RecordingContextManager final : public Component {
public:
    using Layer = ModifierLayer<std::shared_ptr<RecordingContext>>;

    ModifierStack<std::shared_ptr<RecordingContext>> ContextStack{
        std::make_shared<RecordingContext>(RecordingContext::Priority::Global)};

    /// Empty when there is none.
    static Ref<RecordingContextManager> Instance();

    std::shared_ptr<RecordingContext> CurrentContext() const { return ContextStack.Get(); }
    /// At its kind's priority. Give the layer to ContextStack.RemoveOverrideLayer when the context goes.
    Layer Push(const std::shared_ptr<RecordingContext>& context) {
        return ContextStack.AddOverrideLayer(context, static_cast<int>(context->ContextType));
    }
};

}
