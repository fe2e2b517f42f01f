/*
 * Records through OpenAL's capture interface: Open starts the device, Take fetches what has
 * gathered without waiting for more, and the destructor stops and closes it.
 */
#include "engine/speech/Microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace vessen::inline engine {
namespace {

/// What the device keeps for us between two calls of Take.
constexpr ALCsizei BufferedSamples = 2 * SoundInput::Rate;

}

struct Microphone::Device {
    ALCdevice* Capture;
};

std::unique_ptr<Microphone> Microphone::Open() {
    // The null name asks for the default device. The buffer holds 2 * 16000 = 32000 samples, which
    // is two seconds.
    ALCdevice* capture = alcCaptureOpenDevice(nullptr, Rate, AL_FORMAT_MONO16, BufferedSamples);
    if (!capture)
        return nullptr;
    const char* name = alcGetString(capture, ALC_CAPTURE_DEVICE_SPECIFIER);
    alcCaptureStart(capture);
    return std::unique_ptr<Microphone>(new Microphone(new Device{capture}, name ? name : "microphone"));
}

Microphone::~Microphone() {
    alcCaptureStop(device->Capture);
    alcCaptureCloseDevice(device->Capture);
    delete device;
}

std::vector<int16_t> Microphone::Take() {
    ALCint available = 0;
    alcGetIntegerv(device->Capture, ALC_CAPTURE_SAMPLES, 1, &available);
    // Clamped before the cast, as a negative count would turn into an enormous size.
    std::vector<int16_t> samples(static_cast<size_t>(std::max(available, 0)));
    if (!samples.empty())
        alcCaptureSamples(device->Capture, samples.data(), available);
    return samples;
}

}
