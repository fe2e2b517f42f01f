#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline game {

/// A blind that hangs down from its object's origin as far as the global "_CloseWindows" says: 1 drawn, 0 rolled up.
class WindowBlind final : public Component {
public:
    /// The share of its length left showing when rolled up.
    float Rolled = 0.03f;

    static void Describe(TypeInfo<WindowBlind>& type);

private:
    void Awake() override { Follow(); }
    void FixedUpdate() override { Follow(); }
    void Follow();
};

}
