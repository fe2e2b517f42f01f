#pragma once

#include "engine/audio/SoundFile.h"
#include "engine/math/Random.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vessen::inline engine {

/// Samples that the output device holds.
class SoundBuffer {
public:
    SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    ~SoundBuffer();

    void Fill(const SoundFile& format, std::span<const int16_t> samples);
    unsigned Id() const { return id; }

private:
    unsigned id = 0;
};

/// The open output and the short sounds loaded into it. Internal to the audio layer.
class Mixer {
public:
    static constexpr int Rate = 44100;  ///< Hz, of the mix and of every baked sound

    /// Chooses takes and pitches. Apart from the game's generators, which must not depend on there being sound.
    Random Variation;

    /// Null when it cannot be opened.
    static std::unique_ptr<Mixer> OpenDevice();
    static std::unique_ptr<Mixer> OpenLoopback();
    ~Mixer();

    std::vector<std::string> DeviceNames() const;
    /// No voice may be left. After a failure the former device stays open.
    bool Reopen(const std::string& deviceName);
    void Render(std::span<float> samples);

    /// Null for a sound so long that it is streamed.
    std::shared_ptr<const SoundBuffer> Load(const std::string& file);
    void Preload(const std::string& file);
    void Unload(const std::string& file);

private:
    struct Output;
    struct Loaded {
        std::shared_ptr<const SoundBuffer> Buffer;
        int Preloads = 0;
    };

    explicit Mixer(std::unique_ptr<Output> output);

    std::unique_ptr<Output> output;
    std::map<std::string, Loaded> loaded;
};

}
