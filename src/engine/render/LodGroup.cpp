/*
 * Picks a level of detail from an object's height in the picture and tells whether a given
 * renderer belongs to it. Enabling the group makes its renderers point back to it.
 */
#include "engine/render/LodGroup.h"

namespace vessen::inline engine {

VESSEN_REGISTER(LodGroup);

void LodGroup::Level::Describe(TypeInfo<Level>& type) {
    type.Field("ScreenHeight", &Level::ScreenHeight).Field("Renderers", &Level::Renderers);
}

void LodGroup::Describe(TypeInfo<LodGroup>& type) {
    type.Field("Levels", &LodGroup::Levels).Field("Size", &LodGroup::Size);
}

int LodGroup::LevelFor(const View& view) const {
    if (forced != Automatic)
        return forced;
    const Vector3 scale = Abs(GetTransform().LossyScale());
    const float distance = view.Orthographic ? 1.0f : Distance(GetTransform().Position(), view.Position);
    // Size 2 at distance 10, in a view whose edges are 1 apart, fills 2 / 10 = 0.2 of the height.
    const float height = Size * std::max({scale.x, scale.y, scale.z}) / (distance * (view.Top - view.Bottom));
    // The first match wins, so ScreenHeight has to fall from level to level. With 0.5 and 0.1, a
    // height of 0.2 picks level 1.
    const auto level = std::ranges::find_if(Levels, [&](const Level& each) { return height >= each.ScreenHeight; });
    return static_cast<int>(level - Levels.begin());
}

bool LodGroup::Shows(const Renderer& renderer, const View& view) const {
    // A disabled group hides nothing.
    if (!IsActiveAndEnabled())
        return true;
    const size_t level = LevelFor(view);
    return level < Levels.size() && std::ranges::any_of(Levels[level].Renderers, [&](const Ref<Renderer>& member) {
               return member == &renderer;
           });
}

void LodGroup::OnEnable() {
    for (const Level& level : Levels)
        for (const Ref<Renderer>& renderer : level.Renderers)
            if (renderer)
                renderer->lodGroup = this;
}

}
