#pragma once

#include "core/assistants/Assistant.h"

namespace vessen::inline engine {
class Material;
}

namespace vessen::inline core {

class AssistantVisuals;

/// On the player's rig: holding the delete button marks the clone at the off hand, and letting go removes it.
class AssistantTool final : public Component {
public:
    static constexpr float SelectionDistance = 0.25f;  ///< m

    /// Before the clone begins to disappear.
    Signal<Ref<Assistant>> OnAssistantDeleted;
    Ref<Material> SelectionMaterial;

    static void Describe(TypeInfo<AssistantTool>& type);
    /// The earlier of two that are equally near. Built-in clones count only in authoring mode.
    static Ref<Assistant> GetClosestClone(std::span<const Ref<Assistant>> clones, const Vector3& position,
                                          float maxDistance);
    /// To the clone's throat, in fact.
    static float DistanceToHead(const Vector3& position, const Assistant& clone);

    void PressDeleteButton();
    void ReleaseDeleteButton();

private:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override { Highlight(selectedClone); }
    void OnDisable() override { Highlight({}); }

    void DeleteClone();
    void Highlight(Ref<Assistant> clone);

    Ref<PlayerRig> rig;
    bool isSelectingClone = false;
    Ref<Assistant> selectedClone;
    Ref<AssistantVisuals> highlighted;
};

}
