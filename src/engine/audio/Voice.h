#pragma once

#include "engine/audio/Mixer.h"

#include <deque>

namespace vessen::inline engine {

/// One sound on its way to the output: from memory when it is short, streamed when it is long.
class Voice {
public:
    /// Ready to play from so many seconds in. When the output has no room for another, it is over from the start.
    Voice(Mixer& mixer, const std::string& file, bool looping, double offset);
    Voice(const Voice&) = delete;
    ~Voice();

    /// Starts those that are waiting, all on the same sample.
    static void PlayTogether(std::span<Voice* const> voices);

    /// Keeps a stream supplied. Call it every frame.
    void Feed();
    /// New, or a stream that ran dry during a long frame.
    bool IsWaiting() const;
    bool IsOver() const;
    /// Seconds into the sound that the output has reached.
    double Offset() const;

    void SetGain(float gain);
    void SetPitch(float factor);
    /// Metres, as the listener sees it.
    void SetPosition(const Vector3& position);

private:
    struct Chunk {
        std::unique_ptr<SoundBuffer> Buffer;
        int64_t Frames;
    };

    void Queue(std::unique_ptr<SoundBuffer> buffer);
    int Query(int property) const;

    unsigned source = 0;
    bool looping;
    std::shared_ptr<const SoundBuffer> whole;
    std::optional<SoundFile> stream;
    std::deque<Chunk> queued;
    int64_t firstQueuedFrame = 0;
};

}
