#pragma once

#include "engine/scene/Component.h"
#include "game/economy/ResourceFlavor.h"

namespace vessen::inline game::ResourceHelpers {

/// Fragments are neither seeds nor medicines.
bool IsSeed(ResourceFlavor flavor);
bool IsMedicine(ResourceFlavor flavor);

std::string SpriteName(ResourceFlavor flavor);
/// Shows the kind's sprite in rich text.
std::string SpriteTag(ResourceFlavor flavor);

/// Empty, with an error logged, for a kind that has no template.
Ref<GameObject> GetPrefab(ResourceFlavor flavor);
Color GetAssociatedColor(ResourceFlavor flavor);

}
