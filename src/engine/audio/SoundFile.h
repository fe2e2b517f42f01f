#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct sf_private_tag;

namespace vessen::inline engine {

/// Decodes a sound among the assets. Throws ContentError when it is missing or damaged.
class SoundFile {
public:
    explicit SoundFile(std::string_view path);

    int Channels() const { return channels; }
    int Rate() const { return rate; }
    int64_t Frames() const { return frames; }

    void Seek(int64_t frame);
    /// Interleaved. Answers how many samples there were left to give.
    size_t Read(std::span<int16_t> samples);

private:
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> file;
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
};

}
