#pragma once

#include "engine/scene/Routine.h"
#include "utilities/general/ModifierStack.h"

namespace vessen::inline core {

/// A component's own layer of the global fade. It goes with its owner, so that no dark screen is left behind.
class OwnedFade {
public:
    OwnedFade() = default;
    OwnedFade(const OwnedFade&) = delete;
    ~OwnedFade();

    /// Durations are seconds.
    Routine ToBlack(float duration, std::source_location caller = std::source_location::current());
    Routine ToClear(float duration);
    /// While it is black: replaces every scene with this one, and leaves the layer to the scene loader to fade in.
    Routine LoadScene(std::string path, float fadeInDuration);

private:
    ModifierLayer<float> layer;
};

}
