#pragma once

#include "engine/audio/AudioIds.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Ref.h"

namespace vessen::inline engine {

class Transform;
struct EventDescription;
struct LiveEvent;

enum class PlaybackState { Stopped, Playing, Stopping };
enum class StopMode { AllowFadeOut, Immediate };

/// A handle to one playing, or playable, event. Copy it freely: once the instance is gone, or in a handle that never
/// had one, every call does nothing. States and positions follow game time, with or without a sound device.
class EventInstance {
public:
    EventInstance() = default;
    /// Not yet started. It lasts until it is both released and stopped.
    static EventInstance Create(const EventDescription& event);

    bool IsValid() const { return Live() != nullptr; }
    /// Null when it is not valid.
    const EventDescription* Description() const;

    /// From the beginning, or from a timeline position set while it was stopped.
    void Start() const;
    void Stop(StopMode mode = StopMode::AllowFadeOut) const;
    /// Lets go of its sustained loop, so that it plays its ending and stops.
    void TriggerCue() const;
    /// It plays on, and is freed once it has stopped.
    void Release() const;
    /// Has it released when the owner is destroyed.
    void ReleaseWith(Ref<Object> owner) const;

    PlaybackState State() const;
    /// Also while it fades out.
    bool IsPlaying() const { return State() != PlaybackState::Stopped; }
    /// Milliseconds; a loop's position wraps.
    int TimelinePosition() const;
    void SetTimelinePosition(int milliseconds) const;

    /// A parameter that the event does not have is ignored, and reads as 0.
    void SetParameter(ParameterId id, float value, bool ignoreSeekSpeed = false) const;
    void SetParameter(std::string_view name, float value, bool ignoreSeekSpeed = false) const;
    /// The value last set, which the sound may still be moving towards.
    float Parameter(ParameterId id) const;

    float Volume() const;
    void SetVolume(float factor) const;
    /// In the world. A 3D event that was never placed is heard from no direction.
    Vector3 Position() const;
    void SetPosition(const Vector3& position) const;
    /// It moves with the transform from now on; none leaves it where it is.
    void AttachTo(Ref<Transform> transform) const;
    /// Metres, in place of the event's own. A negative one keeps the event's.
    void SetDistanceRange(float minimum, float maximum) const;

    bool operator==(const EventInstance&) const = default;

private:
    friend class AudioSystem;

    EventInstance(uint32_t index, uint32_t generation) : index(index), generation(generation) {}
    LiveEvent* Live() const;

    uint32_t index = 0;
    uint32_t generation = 0;
};

}
