#pragma once

#include "engine/scene/Routine.h"
#include "utilities/general/ModifierStack.h"

/// Darkens the whole picture for any number of owners at once.
namespace vessen::inline core::GlobalFade {

/// How much of the picture shows: the product of its layers, from 0, black, to 1. It lasts for the run, and nobody but
/// a layer's owner removes that layer.
ModifierStack<float>& FadeToBlack();

/// Moves the layer evenly, a fixed step at a time, from its value when the routine starts. A duration of 0 leaves it.
Routine AnimateTo(float end, float duration, ModifierLayer<float> layer);
Routine AnimateToAndRemove(float end, float duration, ModifierLayer<float> layer);

}
