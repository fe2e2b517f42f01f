#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// As it wakes, switches off every listener but those on its own object.
class MakeFmodListenerExclusive final : public Component {
private:
    void Awake() override;
};

}
