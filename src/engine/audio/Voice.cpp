/*
 * Plays one sound through an OpenAL source, either from a buffer that the mixer hands over or,
 * when it gives none, from a file read in chunks. The constructor leaves the source ready but
 * silent, and PlayTogether starts it. A stream then needs Feed, which takes back spent buffers and
 * has Queue refill them. A source of 0 means that the voice is over.
 */
#include "engine/audio/Voice.h"

#include <AL/alext.h>

namespace vessen::inline engine {
namespace {

/// Three seconds are queued: a stream outlasts the frame in which a room loads.
constexpr int ChunkCount = 12;
constexpr int ChunkFrames = Mixer::Rate / 4;
/// m. A sound this close surrounds the head instead of jumping from ear to ear.
constexpr float SourceRadius = 0.2f;

}

Voice::Voice(Mixer& mixer, const std::string& file, bool looping, double offset)
    : looping(looping), whole(mixer.Load(file)) {
    int64_t frames = 0;
    if (whole) {
        ALint bytes = 0, channels = 1;
        alGetBufferi(whole->Id(), AL_SIZE, &bytes);
        alGetBufferi(whole->Id(), AL_CHANNELS, &channels);
        // AL_SIZE covers all channels: 48000 bytes of 16-bit stereo are 12000 frames.
        frames = bytes / channels / static_cast<int>(sizeof(int16_t));
    } else {
        frames = stream.emplace(file).Frames();
    }
    int64_t first = std::llround(offset * Mixer::Rate);
    // An empty sound must leave before the remainder below, which would divide by zero. A looping
    // one wraps: 25 seconds into a 10 second sound starts at 5.
    if (frames == 0 || (first >= frames && !looping))
        return;
    first %= frames;

    alGenSources(1, &source);
    if (!source)
        return;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source, AL_SOURCE_RADIUS, SourceRadius);
    if (whole) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(whole->Id()));
        alSourcei(source, AL_LOOPING, looping);
        alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(first));
    } else {
        stream->Seek(firstQueuedFrame = first);
        for (int i = 0; i < ChunkCount; ++i)
            Queue(std::make_unique<SoundBuffer>());
    }
}

Voice::~Voice() {
    // The source goes before the members that hold its buffers, as OpenAL does not delete a buffer
    // that is still attached.
    if (source)
        alDeleteSources(1, &source);
}

// Each voice needs a source, as one invalid name makes the whole call fail.
void Voice::PlayTogether(std::span<Voice* const> voices) {
    std::vector<ALuint> sources;
    for (const Voice* voice : voices)
        sources.push_back(voice->source);
    alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
}

void Voice::Queue(std::unique_ptr<SoundBuffer> buffer) {
    std::array<int16_t, ChunkFrames * 2> storage;
    const std::span<int16_t> samples(storage.data(), ChunkFrames * stream->Channels());
    size_t count = stream->Read(samples);
    if (looping && count < samples.size()) {
        stream->Seek(0);
        count += stream->Read(samples.subspan(count));
    }
    // With nothing left to read the buffer is dropped, and the queue runs out.
    if (count == 0)
        return;
    buffer->Fill(*stream, samples.first(count));
    const ALuint id = buffer->Id();
    alSourceQueueBuffers(source, 1, &id);
    queued.push_back({std::move(buffer), static_cast<int64_t>(count) / stream->Channels()});
}

void Voice::Feed() {
    if (!stream || !source)
        return;
    // Asked before the queue changes: if the source has stopped here, all its chunks are spent and
    // get replaced, so a rewind repeats nothing.
    const bool ranDry = Query(AL_SOURCE_STATE) == AL_STOPPED;
    for (int done = Query(AL_BUFFERS_PROCESSED); done > 0; --done) {
        ALuint id = 0;
        alSourceUnqueueBuffers(source, 1, &id);
        Chunk chunk = std::move(queued.front());
        queued.pop_front();
        // AL_SAMPLE_OFFSET counts from the head of the queue, so the frames that leave it are
        // added here for Offset.
        firstQueuedFrame += chunk.Frames;
        Queue(std::move(chunk.Buffer));
    }
    // Rewinding sets the state to AL_INITIAL, so that IsWaiting reports the voice for another
    // start.
    if (ranDry && !queued.empty())
        alSourceRewind(source);
}

bool Voice::IsWaiting() const {
    return source && Query(AL_SOURCE_STATE) == AL_INITIAL;
}

bool Voice::IsOver() const {
    return !source || (Query(AL_SOURCE_STATE) == AL_STOPPED && queued.empty());
}

double Voice::Offset() const {
    return source ? static_cast<double>(firstQueuedFrame + Query(AL_SAMPLE_OFFSET)) / Mixer::Rate : 0;
}

void Voice::SetGain(float gain) {
    if (source)
        alSourcef(source, AL_GAIN, gain);
}

void Voice::SetPitch(float factor) {
    if (source)
        alSourcef(source, AL_PITCH, factor);
}

void Voice::SetPosition(const Vector3& position) {
    // OpenAL's default listener looks along -z, so z = 2 is passed as -2.
    if (source)
        alSource3f(source, AL_POSITION, position.x, position.y, -position.z);
}

int Voice::Query(int property) const {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

}
