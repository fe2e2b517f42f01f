#pragma once

#include "game/story/StoryFlows.h"

namespace vessen::inline game {
class TollBoothDescriptor;
}

namespace vessen::inline prototype {

/// Calls on the radio once the balcony doors are bought, about the view from there.
class HowsTheView final : public RadioCallFlow {
public:
    Ref<TollBoothDescriptor> BalconyDoorTollBooth;
    Ref<DialogueSceneAsset> HowsTheViewScene;

    static void Describe(TypeInfo<HowsTheView>& type);

private:
    Routine FlowScript() override;
};

}
