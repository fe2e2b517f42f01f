#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class SpriteRenderer;
}

namespace vessen::inline core {
class CloningTool;
}

namespace vessen::inline game {

/// On the hands, in the last moments of a recording: a mark that shrinks away as the loop's end comes.
class LoopCountdown final : public Component {
public:
    float CountdownLengthSeconds = 1.5f;
    std::vector<Ref<SpriteRenderer>> Renderers;

    static void Describe(TypeInfo<LoopCountdown>& type);

private:
    void Awake() override;
    void FixedUpdate() override;
    /// Seconds until the recording's loop is full, if it records.
    std::optional<float> RemainingSeconds() const;

    Ref<CloningTool> cloningTool;
};

}
