#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/audio/SoundBank.h"
#include "engine/reflect/Signal.h"

namespace vessen::inline engine {

class AudioListener;
class Mixer;
struct LiveParameter;

/// A handle to one of "bus:/", "bus:/Music", "bus:/SFX" and "bus:/VO". One that is not valid does nothing.
class AudioBus {
public:
    AudioBus() = default;
    explicit AudioBus(std::string_view path);

    bool IsValid() const { return kind.has_value(); }
    /// A linear factor; 1 is the full level.
    float Volume() const;
    void SetVolume(float factor) const;

private:
    std::optional<BusKind> kind;
};

/// An output device, with the format that the game would send it.
struct AudioDriver {
    std::string Name;
    AudioGuid Guid;
    int SystemRate = 0;  ///< Hz
    std::string SpeakerMode;
    int Channels = 0;
};

enum class DriverResult { Ok, NoSuchDriver, CannotOpen };
VESSEN_ENUM(DriverResult, Ok, NoSuchDriver, CannotOpen);

/// Owns the event instances and the output. Reach it as Service<AudioSystem>().
class AudioSystem {
public:
    /// Every start of an instance: how tests and tools know what was played.
    Signal<EventInstance> OnStarted;

    AudioSystem();
    ~AudioSystem();

    /// A parameter that the bank does not have is ignored, and reads as 0.
    void SetGlobalParameter(std::string_view name, float value, bool ignoreSeekSpeed = false);
    float GlobalParameter(std::string_view name);

    /// Where the ears are now.
    Vector3 ListenerPosition() const;

    /// Keeps an event's short sounds in memory, so that its first play waits for no disk. Calls are counted.
    void LoadSampleData(const EventDescription& event);
    void UnloadSampleData(const EventDescription& event);

    /// True when a sound device was asked for and none could be opened: the game runs on, silent.
    bool DeviceMissing() const;
    /// The system's default comes first. Empty when there is no sound.
    std::vector<AudioDriver> Drivers() const;
    int CurrentDriver() const { return driver; }
    /// What is playing carries on there. After a failure the output stays as it was.
    DriverResult SetDriver(int index);

    /// With SoundMode::Loopback: mixes the next frames, as pairs of left and right at Mixer::Rate.
    void Render(std::span<float> samples);

    /// The engine's phases: the first moves instances on in game time, the second makes the output follow them.
    void Advance(float seconds);
    void Mix();

private:
    friend class AudioBus;
    friend class AudioListener;
    friend class EventInstance;
    struct Slot;

    EventInstance Create(const EventDescription& event);
    LiveEvent* Find(EventInstance handle);
    std::vector<LiveParameter>& Globals();
    LiveParameter* FindGlobal(std::string_view name);
    std::array<float, 4> BusGains() const;

    std::unique_ptr<Mixer> mixer;  ///< null when there is no sound
    std::vector<Slot> slots;
    std::vector<LiveParameter> globals;
    std::vector<Ref<AudioListener>> listeners;  ///< the last one hears
    std::array<float, 4> busVolumes{1, 1, 1, 1};
    int driver = 0;
};

}
