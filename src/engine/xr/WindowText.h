#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Another wording for the text block on its object, used when the game is played in the window, where keys and the
/// mouse's buttons stand in for the controllers' sticks and buttons.
class WindowText final : public Component {
public:
    std::string Text;

    static void Describe(TypeInfo<WindowText>& type);

private:
    void Awake() override;
};

}
