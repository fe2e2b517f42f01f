/*
 * Marks the canvases that a group affects for a rebuild when its fields or its enabled state
 * change.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Canvas.h"

namespace vessen::inline engine {

VESSEN_REGISTER(CanvasGroup);

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& type) {
    type.Field("Alpha", &CanvasGroup::alpha).Field("Clips", &CanvasGroup::clips);
    type.Field("Interactable", &CanvasGroup::Interactable).Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
    type.Method("SetAlpha", &CanvasGroup::SetAlpha);
}

void CanvasGroup::SetAlpha(float value) {
    if (std::exchange(alpha, value) != value)
        OnFieldsChanged();
}

// The canvas above is not enough: those below take in the groups above them when they build their
// own meshes.
void CanvasGroup::OnFieldsChanged() {
    if (const Ref<Canvas> above = GetComponentInParent<Canvas>())
        above->MarkDirty();
    GetGameObject().ForEachInTree([](GameObject& object) {
        if (const Ref<Canvas> below = object.GetComponent<Canvas>())
            below->MarkDirty();
    });
}

}
