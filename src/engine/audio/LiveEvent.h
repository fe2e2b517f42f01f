#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/audio/SoundBank.h"

namespace vessen::inline engine {

struct LiveParameter {
    const SoundParameter* Definition = nullptr;
    float Target = 0, Current = 0;
    /// Set, to whatever value, since the mixer last looked.
    bool Touched = false;

    static LiveParameter AtDefault(const SoundParameter& definition);
    void Set(float value, bool ignoreSeekSpeed);
    void Advance(float seconds);
};

/// Null when there is none.
LiveParameter* FindByName(std::span<LiveParameter> parameters, std::string_view name);

/// An instance as the game sees it: all that is true of it with no sound device. Internal to the audio layer.
struct LiveEvent {
    const EventDescription* Event = nullptr;
    PlaybackState State = PlaybackState::Stopped;
    double Elapsed = 0;              ///< s since its beginning
    std::optional<double> SinceCue;  ///< s
    float Fade = 0;                  ///< 0 to 1
    float Volume = 1;
    float MinDistance = 0, MaxDistance = 0;
    std::optional<Vector3> Position;
    Ref<Transform> Followed;
    Ref<Object> Owner;
    bool Released = false;
    std::array<LiveParameter, EventDescription::MaxParameters> Parameters;
    /// The mixer has yet to begin its sound, at so many seconds in.
    std::optional<double> PendingStart;

    explicit LiveEvent(const EventDescription& event);

    void Start();
    void Stop(StopMode mode);
    void Cue();
    void Seek(double seconds);
    void Advance(float seconds);
    void Follow();

    double Timeline() const;
    /// Stopped, and wanted by nobody.
    bool IsSpent() const { return State == PlaybackState::Stopped && (Released || (Owner.WasSet() && !Owner)); }
    LiveParameter* FindParameter(ParameterId id);

private:
    bool HasPlayedOut() const;
    void End();
};

}
