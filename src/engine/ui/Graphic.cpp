/*
 * Finds the canvas that is to draw a graphic and marks it dirty when the graphic changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace vessen::inline engine {

void Graphic::Describe(TypeInfo<Graphic>& type) {
    type.Field("Color", &Graphic::color).Field("RaycastTarget", &Graphic::RaycastTarget);
}

Rect Graphic::LocalRect() const {
    const Ref<LayoutRect> rect = GetComponent<LayoutRect>();
    return rect ? rect->LocalRect() : Rect();
}

void Graphic::OnEnable() {
    JoinCanvas();
}

void Graphic::OnParentChanged() {
    if (IsActiveAndEnabled())
        JoinCanvas();
}

void Graphic::JoinCanvas() {
    // The canvas it leaves must rebuild too, or it would go on showing the graphic.
    Repaint();
    canvas = GetComponentInParent<Canvas>(Inactive::Include);
    // Rays pass a canvas made here, whatever RaycastTarget says, until its ReceivesPointers is
    // turned on.
    if (!canvas)
        canvas = GetGameObject().AddComponent<Canvas>([](Canvas& own) { own.ReceivesPointers = false; });
    Repaint();
}

void Graphic::Repaint() {
    if (canvas)
        canvas->MarkDirty();
}

}
