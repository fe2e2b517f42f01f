#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

class HelpBubble;

/// Says over a hand why what it just tried does nothing yet. Trying again while the words still show says nothing more.
class HandNotice final : public Component {
public:
    static constexpr float Seconds = 6.0f;  ///< game seconds on show: one sentence, read slowly

    /// The bubble follows the hand, whose object keeps the notice.
    static void Show(Transform& hand, std::string_view text);

private:
    Ref<HelpBubble> bubble;
    std::string said;
};

}
