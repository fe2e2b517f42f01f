#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vessen::inline engine {

/// Somewhere speech comes from: mono 16-bit samples at the rate that the recogniser hears.
class SoundInput {
public:
    static constexpr int Rate = 16000;  ///< Hz

    virtual ~SoundInput() = default;
    virtual std::string Name() const = 0;
    /// Every sample heard since the last call, or since it was opened.
    virtual std::vector<int16_t> Take() = 0;
};

}
