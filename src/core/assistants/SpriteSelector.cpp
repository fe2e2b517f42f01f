/*
 * Each call to UpdateSelection measures afresh and recolours every renderer, so no earlier choice
 * is remembered.
 */
#include "core/assistants/SpriteSelector.h"

#include "engine/effects/SpriteRenderer.h"

namespace vessen::inline core {

VESSEN_REGISTER(SpriteSelector);

void SpriteSelector::Describe(TypeInfo<SpriteSelector>& type) {
    type.Field("Renderers", &SpriteSelector::Renderers)
        .Field("SelectedColor", &SpriteSelector::SelectedColor)
        .Field("DefaultColor", &SpriteSelector::DefaultColor);
}

int SpriteSelector::UpdateSelection(const Vector3& cursorPosition) const {
    // The centre sets the distance to beat, and a tie keeps the earlier candidate. With the centre
    // at 0 and an option at 4, a cursor at 1 compares 1 with 9 and answers -1; at 3 it compares 9
    // with 1 and picks the option.
    float best = LengthSquared(cursorPosition - GetTransform().Position());
    int picked = -1;
    for (int i = 0; i < std::ssize(Renderers); ++i) {
        if (const float distance = LengthSquared(cursorPosition - Renderers[i]->GetTransform().Position());
            distance < best) {
            best = distance;
            picked = i;
        }
    }
    for (int i = 0; i < std::ssize(Renderers); ++i)
        Renderers[i]->SetColor(i == picked ? SelectedColor : DefaultColor);
    return picked;
}

}
