#pragma once

#include "game/economy/ResourceAmount.h"

namespace vessen::inline engine {
class TextBlock;
}

namespace vessen::inline game {

/// The console's list of what the stockpile holds, a line for each kind. It writes anew only when a shown number
/// changes.
class LevelSelectorStockpileDisplay final : public Component {
public:
    Ref<TextBlock> Text;

    static void Describe(TypeInfo<LevelSelectorStockpileDisplay>& type);

private:
    void Awake() override;
    void Refresh();

    std::vector<ResourceAmount> shown;
};

}
