#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// The ears. Of several, the one enabled last hears; with none, sound is heard from the origin.
class AudioListener final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}
