#pragma once

#include "Stage.h"

namespace vessen::baking {

/// The bytes of a ".lighting" file for each of the stage's hours.
std::vector<std::string> Bake(const Stage& stage);

}
