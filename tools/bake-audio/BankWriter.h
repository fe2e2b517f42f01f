#pragma once

#include "BankSource.h"
#include "SoundCache.h"

namespace vessen::inline baking {

/// Makes Assets/Audio below the baked folder hold Bank.json, the sounds, the subtitles, and nothing else.
void WriteBank(const BankSource& source, const SoundCache& cache, const Path& bakedFolder);

}
