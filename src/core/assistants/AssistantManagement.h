#pragma once

#include "core/assistants/Assistant.h"

namespace vessen::inline core::AssistantManagement {

using LeftOut = std::function<void(const AssistantRecording&, const std::exception&)>;

struct LoadOptions {
    /// A recording's starting pose is taken to be in its space. No clone comes when it has been destroyed meanwhile.
    Ref<Transform> Parent;
    /// No clone comes when it has been destroyed meanwhile. The harness when empty.
    Ref<Component> Spawner;
    /// In place of the template that the cloning tool's tuning names.
    Ref<GameObject> PrefabOverride;
    ClockType Clock = ClockType::Global;
    bool UseSpawnEffects = false;
    bool Mirrored = false;
    /// Told of each clone that could not be made, after it was logged; the others come all the same.
    LeftOut OnLeftOut;
};

/// The clones appear in the next GameObjectInstantiation, so at the same point of a step wherever they come from.
void LoadAssistantsIntoScene(std::vector<AssistantRecording> assistants, const LoadOptions& options);
void LoadAssistantIntoScene(AssistantRecording assistant, const LoadOptions& options);

AssistantSet SetOf(const std::vector<Ref<Assistant>>& assistants, int nextIdentity);
std::string SaveAssistantsToJSON(const std::vector<Ref<Assistant>>& assistants);

}
