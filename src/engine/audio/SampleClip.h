#pragma once

#include <cstdint>
#include <vector>

namespace vessen::inline engine {

/// A sound held in memory, as recorded or made: samples from -1 to 1, the channels interleaved.
struct SampleClip {
    std::vector<float> Samples;
    int Channels = 1;
    int SampleRate = 48000;  ///< Hz

    int64_t Frames() const { return static_cast<int64_t>(Samples.size()) / Channels; }
};

}
