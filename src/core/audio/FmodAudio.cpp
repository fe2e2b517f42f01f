/*
 * Every way of playing ends in CreateEventUnsafe, which finds the event in the bank, creates an
 * instance and applies position and parameters before anything starts. One-shots then start and
 * release it at once, while CreateEvent ties its release to an owner. Identifiers are first turned
 * into paths, so both kinds of name share one route.
 */
#include "core/audio/FmodAudio.h"

#include "engine/audio/AudioSystem.h"

namespace vessen::inline core {
namespace {

// Uses Get, which throws for an unknown identifier. A one-shot by identifier therefore fails here,
// before it reaches the overload that would only log.
const std::string& PathOf(AudioGuid id) {
    return Service<SoundBank>().Get(id).Path;
}

}

void FmodAudio::PlayOneShot(std::string_view path, Position position, Parameters parameters) {
    if (!Service<SoundBank>().Find(path)) {
        Log::Write(LogLevel::Error, EventNotFound(path).what());
        return;
    }
    // The listener is on the real player's head.
    const EventInstance instance =
        CreateEventUnsafe(path, position ? *position : Service<AudioSystem>().ListenerPosition(), parameters);
    instance.Start();
    // FMOD lets a started instance play to its end after release and then frees it. No handle
    // remains to stop it, so a looping event does not belong here.
    instance.Release();
}

void FmodAudio::PlayOneShot(const AmbitGuid& guid, Position position, Parameters parameters) {
    PlayOneShot(guid.Guid(), position, parameters);
}

void FmodAudio::PlayOneShot(AudioGuid id, Position position, Parameters parameters) {
    PlayOneShot(PathOf(id), position, parameters);
}

EventInstance FmodAudio::CreateEvent(std::string_view path, Ref<Object> owner, Position position,
                                     Ref<Transform> attachTo, Parameters parameters) {
    const EventInstance instance = CreateEventUnsafe(path, position, parameters);
    instance.AttachTo(attachTo);
    instance.ReleaseWith(owner);
    return instance;
}

EventInstance FmodAudio::CreateEvent(const AmbitGuid& guid, Ref<Object> owner, Position position,
                                     Ref<Transform> attachTo, Parameters parameters) {
    return CreateEvent(PathOf(guid.Guid()), owner, position, attachTo, parameters);
}

EventInstance FmodAudio::CreateEventUnsafe(std::string_view path, Position position, Parameters parameters) {
    const EventInstance instance = EventInstance::Create(Service<SoundBank>().Get(path));
    if (position)
        instance.SetPosition(*position);
    for (const ParameterValue& parameter : parameters)
        instance.SetParameter(parameter.Id, parameter.Amount);
    return instance;
}

}
