/*
 * Game events matching PlayEvent or StopEvent lead to Play and Stop, which can also be called
 * directly. The description and parameter identifiers are looked up once, at preload or first
 * play, and then kept. A one-shot gets a new instance for every play; other events keep theirs
 * until Stop gives it up.
 */
#include "core/audio/FmodEventEmitter.h"

#include "engine/audio/AudioSystem.h"

namespace vessen::inline core {

VESSEN_REGISTER(FmodEventEmitter);

void FmodEventEmitter::ParamRef::Describe(TypeInfo<ParamRef>& type) {
    type.Field("Name", &ParamRef::Name).Field("Value", &ParamRef::Value);
}

void FmodEventEmitter::Describe(TypeInfo<FmodEventEmitter>& type) {
    type.Extends<GameEventHandler>()
        .Field("EventGuid", &FmodEventEmitter::EventGuid)
        .Field("PlayEvent", &FmodEventEmitter::PlayEvent)
        .Field("StopEvent", &FmodEventEmitter::StopEvent)
        .Field("AllowFadeout", &FmodEventEmitter::AllowFadeout)
        .Field("TriggerOnce", &FmodEventEmitter::TriggerOnce)
        .Field("Preload", &FmodEventEmitter::Preload)
        .Field("Params", &FmodEventEmitter::Params)
        .Field("OverrideAttenuation", &FmodEventEmitter::OverrideAttenuation)
        .Field("OverrideMinDistance", &FmodEventEmitter::OverrideMinDistance)
        .Field("OverrideMaxDistance", &FmodEventEmitter::OverrideMaxDistance)
        .Field("Volume", &FmodEventEmitter::Volume)
        .Method("Play", &FmodEventEmitter::Play)
        .Method("Stop", &FmodEventEmitter::Stop);
}

void FmodEventEmitter::Start() {
    if (Preload) {
        Lookup();
        // Remembered so that OnDestroy unloads sample data only if this emitter loaded it.
        preloaded = eventDescription != nullptr;
        if (preloaded)
            Service<AudioSystem>().LoadSampleData(*eventDescription);
    }
    GameEventHandler::Start();
}

void FmodEventEmitter::OnDestroy() {
    if (isQuitting)
        return;
    GameEventHandler::OnDestroy();
    // Detached first, so that a loop left playing no longer follows an object that is going away.
    instance.AttachTo(nullptr);
    if (eventDescription && eventDescription->IsOneShot)
        std::exchange(instance, {}).Release();
    if (preloaded)
        Service<AudioSystem>().UnloadSampleData(*eventDescription);
}

void FmodEventEmitter::HandleGameEvent(EmitterGameEvent gameEvent) {
    // Two separate tests: if both fields name the same event, it plays and then stops at once.
    if (gameEvent == PlayEvent)
        Play();
    if (gameEvent == StopEvent)
        Stop();
}

void FmodEventEmitter::Lookup() {
    eventDescription = Service<SoundBank>().Find(EventGuid.Guid());
    // A parameter whose name the event lacks keeps the identifier it had.
    if (eventDescription)
        for (ParamRef& param : Params)
            if (const SoundParameter* found = eventDescription->FindParameter(param.Name))
                param.ID = found->Id;
}

void FmodEventEmitter::Play() {
    // An event missing from the bank has an empty path and ends here, so the first lookup below
    // finds a description. Stop does not clear hasTriggered, so TriggerOnce holds for the
    // emitter's whole life.
    if ((TriggerOnce && hasTriggered) || Event().empty())
        return;
    if (!eventDescription)
        Lookup();

    // Leaves the member empty, which makes the next block create a fresh instance while the
    // released one plays out.
    if (eventDescription->IsOneShot)
        std::exchange(instance, {}).Release();
    if (!instance.IsValid()) {
        instance = engine::EventInstance::Create(*eventDescription);
        if (eventDescription->Is3D) {
            // Set only on creation, so a new Volume reaches a kept loop only after Stop and
            // another Play.
            instance.SetVolume(Volume);
            instance.AttachTo(GetTransform());
        }
    }
    // Applied on every play, so values given through SetParameter on a kept instance return to the
    // authored ones for parameters listed in Params.
    for (const ParamRef& param : Params)
        instance.SetParameter(param.ID, param.Value);
    if (eventDescription->Is3D && OverrideAttenuation)
        instance.SetDistanceRange(OverrideMinDistance, OverrideMaxDistance);
    instance.Start();
    hasTriggered = true;
}

void FmodEventEmitter::Stop() {
    instance.Stop(AllowFadeout ? StopMode::AllowFadeOut : StopMode::Immediate);
    // Released after stopping, so a permitted fade can still finish; the emptied member makes the
    // next Play create a new instance.
    std::exchange(instance, {}).Release();
}

void FmodEventEmitter::SetParameter(std::string_view name, float value, bool ignoreSeekSpeed) const {
    instance.SetParameter(name, value, ignoreSeekSpeed);
}

void FmodEventEmitter::SetParameter(ParameterId id, float value, bool ignoreSeekSpeed) const {
    instance.SetParameter(id, value, ignoreSeekSpeed);
}

}
