#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Marks an object that, with all below it, may differ between two runs of the same input. Traces leave it out.
class NonDeterministic final : public Component {};

}
