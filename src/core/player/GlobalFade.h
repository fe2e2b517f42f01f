#pragma once

#include "utilities/general/ModifierStack.h"

namespace vessen::inline core {

/// Darkens the whole picture on behalf of any number of owners.
class GlobalFade {
public:
    /// 1 is clear and 0 black; the picture gets the product of all layers. Every owner removes its own.
    static ModifierStack<float>& FadeToBlack();
};

}
