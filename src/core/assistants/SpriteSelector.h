#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class SpriteRenderer;
}

namespace vessen::inline core {

/// Options around a centre, picked by moving a hand towards one.
class SpriteSelector final : public Component {
public:
    std::vector<Ref<SpriteRenderer>> Renderers;
    Color SelectedColor = Color::White, DefaultColor = Color::White;

    static void Describe(TypeInfo<SpriteSelector>& type);

    /// Colours the nearest option and answers its index, or -1 when the centre is nearer.
    int UpdateSelection(const Vector3& cursorPosition) const;
};

}
