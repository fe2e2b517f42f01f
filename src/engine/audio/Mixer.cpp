/*
 * Owns the OpenAL device and context, and a cache of the short sounds decoded into buffers. The
 * output is either a real device or a loopback, whose mix is pulled through Render. Buffers need
 * their context to be deleted, so the cache must go before the output: Reopen sees to it by hand,
 * and the order of the members does so on destruction.
 */
#include "engine/audio/Mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

namespace vessen::inline engine {
namespace {

constexpr int LongestUnstreamed = 6;  ///< s

}

struct Mixer::Output {
    ALCdevice* Device;
    ALCcontext* Context;
    bool IsLoopback;

    static std::unique_ptr<Output> Open(ALCdevice* device, bool loopback) {
        if (!device)
            return nullptr;
        std::vector<ALCint> settings{ALC_FREQUENCY,    Rate, ALC_HRTF_SOFT,      ALC_TRUE,
                                     ALC_MONO_SOURCES, 224,  ALC_STEREO_SOURCES, 32};
        // The loopback has no limiter, so that a mix which would lean on one can be caught.
        settings.insert(settings.end(), {ALC_OUTPUT_LIMITER_SOFT, loopback ? ALC_FALSE : ALC_TRUE});
        if (loopback)
            settings.insert(settings.end(),
                            {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
        // OpenAL reads the settings as pairs up to a zero, so nothing may be added after this.
        settings.push_back(0);
        std::unique_ptr<Output> output(new Output{device, alcCreateContext(device, settings.data()), loopback});
        // If no context could be made, output is destroyed on return, which closes the device.
        return output->Context ? std::move(output) : nullptr;
    }

    void MakeCurrent() const {
        alcMakeContextCurrent(Context);
        // Playback already works the distance into each voice's gain, and OpenAL's own model would
        // apply it a second time. The setting belongs to the context, so the context must be
        // current first.
        alDistanceModel(AL_NONE);
    }

    ~Output() {
        // A current context cannot be destroyed, nor a device closed while it still has contexts,
        // hence this order.
        if (Context && alcGetCurrentContext() == Context)
            alcMakeContextCurrent(nullptr);
        if (Context)
            alcDestroyContext(Context);
        alcCloseDevice(Device);
    }
};

SoundBuffer::SoundBuffer() {
    alGenBuffers(1, &id);
}

SoundBuffer::~SoundBuffer() {
    alDeleteBuffers(1, &id);
}

void SoundBuffer::Fill(const SoundFile& format, std::span<const int16_t> samples) {
    alBufferData(id, format.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), format.Rate());
}

Mixer::Mixer(std::unique_ptr<Output> opened) : output(std::move(opened)) {
    output->MakeCurrent();
}

Mixer::~Mixer() = default;

std::unique_ptr<Mixer> Mixer::OpenDevice() {
    auto output = Output::Open(alcOpenDevice(nullptr), false);
    return std::unique_ptr<Mixer>(output ? new Mixer(std::move(output)) : nullptr);
}

std::unique_ptr<Mixer> Mixer::OpenLoopback() {
    auto output = Output::Open(alcLoopbackOpenDeviceSOFT(nullptr), true);
    return std::unique_ptr<Mixer>(output ? new Mixer(std::move(output)) : nullptr);
}

std::vector<std::string> Mixer::DeviceNames() const {
    if (output->IsLoopback)
        return {"Loopback"};
    std::vector<std::string> names;
    // The names lie end to end, each closed by a zero, with an empty one last. For "A" and "BC"
    // the pointer moves on by 2, then by 3, and stops at the empty name.
    for (const char* name = alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER); name && *name;
         name += names.back().size() + 1)
        names.emplace_back(name);
    return names;
}

bool Mixer::Reopen(const std::string& deviceName) {
    auto next = Output::Open(alcOpenDevice(deviceName.c_str()), false);
    if (!next)
        return false;
    // Must come while the old context is still current. A buffer that a voice still shared would
    // outlive it.
    loaded.clear();
    output = std::move(next);
    output->MakeCurrent();
    return true;
}

void Mixer::Render(std::span<float> samples) {
    // OpenAL counts frames, and the loopback is stereo: 1024 floats are 512 frames.
    alcRenderSamplesSOFT(output->Device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

std::shared_ptr<const SoundBuffer> Mixer::Load(const std::string& file) {
    if (const auto found = loaded.find(file); found != loaded.end())
        return found->second.Buffer;

    SoundFile sound(file);
    std::shared_ptr<SoundBuffer> buffer;
    // At 44100 Hz the limit is 264600 frames; a sound of just that length is still loaded whole.
    if (sound.Frames() <= LongestUnstreamed * sound.Rate()) {
        std::vector<int16_t> samples(sound.Frames() * sound.Channels());
        sound.Read(samples);
        buffer = std::make_shared<SoundBuffer>();
        buffer->Fill(sound, samples);
    }
    // A null is stored too, so a long sound is opened here only once to be measured.
    return loaded[file].Buffer = buffer;
}

void Mixer::Preload(const std::string& file) {
    Load(file);
    ++loaded[file].Preloads;
}

void Mixer::Unload(const std::string& file) {
    // Two preloads take two unloads. Erasing gives up only the map's share, so a buffer held
    // elsewhere lives on.
    if (const auto found = loaded.find(file); found != loaded.end() && --found->second.Preloads <= 0)
        loaded.erase(found);
}

}
