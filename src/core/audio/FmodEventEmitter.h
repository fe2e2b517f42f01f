#pragma once

#include "core/audio/AmbitGuid.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/GameEventHandler.h"

namespace vessen::inline core {

/// Plays an event at its object when a game event happens, or when told to. A loop outlives the object unless
/// StopEvent ends it.
class FmodEventEmitter final : public GameEventHandler {
public:
    struct ParamRef {
        std::string Name;
        float Value = 0;
        /// Looked up by the name.
        ParameterId ID;

        static void Describe(TypeInfo<ParamRef>& type);
    };

    AmbitGuid EventGuid;
    EmitterGameEvent PlayEvent = EmitterGameEvent::None;
    EmitterGameEvent StopEvent = EmitterGameEvent::None;
    bool AllowFadeout = true;
    bool TriggerOnce = false;
    bool Preload = false;
    std::vector<ParamRef> Params;
    bool OverrideAttenuation = false;
    float OverrideMinDistance = -1;  ///< m
    float OverrideMaxDistance = -1;  ///< m
    float Volume = 1;                ///< linear factor, for 3D events only

    static void Describe(TypeInfo<FmodEventEmitter>& type);

    /// The event's path; empty when the bank does not know it.
    std::string_view Event() const { return EventGuid.EventPath(); }
    /// Null until the first play or preload.
    const engine::EventDescription* EventDescription() const { return eventDescription; }
    engine::EventInstance EventInstance() const { return instance; }

    /// A one-shot starts afresh and lets its last play ring out; a loop or a snapshot restarts.
    void Play();
    void Stop();
    bool IsPlaying() const { return instance.IsPlaying(); }
    void SetParameter(std::string_view name, float value, bool ignoreSeekSpeed = false) const;
    void SetParameter(ParameterId id, float value, bool ignoreSeekSpeed = false) const;

    void HandleGameEvent(EmitterGameEvent gameEvent) override;

private:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isQuitting = true; }
    void Lookup();

    const engine::EventDescription* eventDescription = nullptr;
    engine::EventInstance instance;
    bool hasTriggered = false;
    bool isQuitting = false;
    bool preloaded = false;
};

}
