#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vessen::inline engine {

/// English speech to text, worked out on this machine. One recogniser serves one caller at a time.
class SpeechRecognizer {
public:
    /// Reads the English model, which takes about a second. Throws when it is missing.
    SpeechRecognizer();
    ~SpeechRecognizer();

    /// From mono samples at SoundInput's rate: the words heard, in lower case, or nothing.
    std::string Transcribe(std::span<const int16_t> samples);
    /// The same, answered as a speech service answers a recognition request: {"results": [{"alternatives":
    /// [{"transcript": WORDS}]}]}, or {} when no speech was found.
    std::string Answer(std::span<const int16_t> samples);

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder;
};

}
