#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Another wording for the text block on its object, used when the game is played in the window, where keys and the
/// mouse's buttons stand in for the controllers' sticks and buttons.
class WindowText final : public Component {
public:
    std::string Text;
    /// For a player whose main hand is the left, where the text names a key of one hand's controller. Empty for the
    /// same.
    std::string LeftHandedText;

    static void Describe(TypeInfo<WindowText>& type);

private:
    void Awake() override;
};

}
