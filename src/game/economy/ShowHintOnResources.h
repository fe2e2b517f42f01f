#pragma once

#include "engine/scene/Component.h"
#include "game/economy/ResourceAmount.h"

namespace vessen::inline game {

class CollectibleHintEffect;
class TollBooth;

/// Draws the eye to a toll booth once the player can afford it, until it is bought.
class ShowHintOnResources final : public Component {
public:
    Ref<CollectibleHintEffect> HintEffect;
    ResourceAmount Threshold;
    Ref<TollBooth> Toll;

    static void Describe(TypeInfo<ShowHintOnResources>& type);

private:
    void Awake() override;
    void FixedUpdate() override;

    bool played = false;
};

}
