/*
 * Wraps a libsndfile handle, opened on construction, whose read position moves on with each Read.
 */
#include "engine/audio/SoundFile.h"

#include "engine/assets/Assets.h"
#include "engine/system/Error.h"

#include <sndfile.h>

namespace vessen::inline engine {

SoundFile::SoundFile(std::string_view path) : file(nullptr, &sf_close) {
    SF_INFO info{};
    if (const std::optional<Path> found = Assets::FindFile(path))
        file.reset(sf_open(found->c_str(), SFM_READ, &info));
    // A null file covers both a missing asset and a failed open. SoundBuffer knows only mono and
    // stereo.
    if (!file || info.frames <= 0 || info.channels > 2)
        throw ContentError("The sound [{}] cannot be read.", path);
    channels = info.channels;
    rate = info.samplerate;
    frames = info.frames;
}

void SoundFile::Seek(int64_t frame) {
    sf_seek(file.get(), frame, SEEK_SET);
}

size_t SoundFile::Read(std::span<int16_t> samples) {
    // Counts single samples, not frames: 1000 in stereo are 500 frames.
    return static_cast<size_t>(sf_read_short(file.get(), samples.data(), std::ssize(samples)));
}

}
