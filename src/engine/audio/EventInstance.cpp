/*
 * Forwards calls on a handle to the live instance that it names. The handle holds no state of the
 * sound, so its methods are const even when they change the instance. Live looks the instance up
 * afresh for each call; once that has ended or its slot has been reused, setters do nothing and
 * getters answer with a neutral value such as 0 or Stopped.
 */
#include "engine/audio/EventInstance.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/LiveEvent.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

EventInstance EventInstance::Create(const EventDescription& event) {
    return Service<AudioSystem>().Create(event);
}

// FindService lets a handle be used when there is no audio system, as a component's may be while
// the engine shuts down.
LiveEvent* EventInstance::Live() const {
    AudioSystem* system = FindService<AudioSystem>();
    return system ? system->Find(*this) : nullptr;
}

const EventDescription* EventInstance::Description() const {
    const LiveEvent* live = Live();
    return live ? live->Event : nullptr;
}

void EventInstance::Start() const {
    if (LiveEvent* live = Live()) {
        live->Start();
        // Sent after the start, so a receiver that asks the handle sees the started instance.
        Service<AudioSystem>().OnStarted.Emit(*this);
    }
}

void EventInstance::Stop(StopMode mode) const {
    if (LiveEvent* live = Live())
        live->Stop(mode);
}

void EventInstance::TriggerCue() const {
    if (LiveEvent* live = Live())
        live->Cue();
}

// Only marks the instance; the handle keeps working for as long as Find still accepts it.
void EventInstance::Release() const {
    if (LiveEvent* live = Live())
        live->Released = true;
}

void EventInstance::ReleaseWith(Ref<Object> owner) const {
    if (LiveEvent* live = Live())
        live->Owner = owner;
}

PlaybackState EventInstance::State() const {
    const LiveEvent* live = Live();
    return live ? live->State : PlaybackState::Stopped;
}

int EventInstance::TimelinePosition() const {
    const LiveEvent* live = Live();
    // The timeline runs in seconds, so 1.25 reads as 1250.
    return live ? RoundToInt(live->Timeline() * 1000) : 0;
}

void EventInstance::SetTimelinePosition(int milliseconds) const {
    // Negative positions seek to the beginning. Dividing by 1000.0 keeps the fraction, so 1250
    // becomes 1.25.
    if (LiveEvent* live = Live())
        live->Seek(std::max(milliseconds, 0) / 1000.0);
}

void EventInstance::SetParameter(ParameterId id, float value, bool ignoreSeekSpeed) const {
    if (LiveEvent* live = Live())
        if (LiveParameter* parameter = live->FindParameter(id))
            parameter->Set(value, ignoreSeekSpeed);
}

// Looks the name up in the event's description and goes on by identifier. A name that the event
// lacks is ignored.
void EventInstance::SetParameter(std::string_view name, float value, bool ignoreSeekSpeed) const {
    if (const EventDescription* event = Description())
        if (const SoundParameter* parameter = event->FindParameter(name))
            SetParameter(parameter->Id, value, ignoreSeekSpeed);
}

float EventInstance::Parameter(ParameterId id) const {
    LiveEvent* live = Live();
    const LiveParameter* parameter = live ? live->FindParameter(id) : nullptr;
    return parameter ? parameter->Target : 0;
}

float EventInstance::Volume() const {
    const LiveEvent* live = Live();
    return live ? live->Volume : 0;
}

void EventInstance::SetVolume(float factor) const {
    if (LiveEvent* live = Live())
        live->Volume = std::max(0.0f, factor);
}

Vector3 EventInstance::Position() const {
    const LiveEvent* live = Live();
    return live ? live->Position.value_or(Vector3()) : Vector3();
}

void EventInstance::SetPosition(const Vector3& position) const {
    // A position that isn't finite is ignored, and the last one stays.
    if (LiveEvent* live = Live(); live && IsFinite(position))
        live->Position = position;
}

void EventInstance::AttachTo(Ref<Transform> transform) const {
    if (LiveEvent* live = Live()) {
        live->Followed = transform;
        // Follows at once, so the position is right before the next Mix.
        live->Follow();
    }
}

// A negative bound takes the event's own value: -1 and 30 keep its minimum and set the maximum to
// 30.
void EventInstance::SetDistanceRange(float minimum, float maximum) const {
    if (LiveEvent* live = Live()) {
        live->MinDistance = minimum < 0 ? live->Event->MinDistance : minimum;
        live->MaxDistance = maximum < 0 ? live->Event->MaxDistance : maximum;
    }
}

}
