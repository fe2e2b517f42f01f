#pragma once

#include "Dsp.h"
#include "Line.h"

namespace vessen::inline baking {

class Sampler;

struct Rendering {
    std::vector<Mono> Channels;
    std::map<std::string, std::string> Subtitles;
};

/// Makes one sound file's samples. The recipe's options are those of its layer, and its body is what sounds.
Rendering Render(const Line& recipe, Sampler& sampler);

}
