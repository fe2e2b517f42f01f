#pragma once

#include "core/audio/AmbitGuid.h"
#include "core/audio/FmodEvents.h"
#include "core/audio/FmodParameters.h"
#include "engine/audio/EventInstance.h"
#include "engine/scene/Component.h"

namespace vessen::inline core {

struct ParameterValue {
    ParameterId Id;
    float Amount = 0;
};

/// How the game plays sounds. Events are named by FmodEvents or by an AmbitGuid from data. An unknown event throws
/// EventNotFound, but for a one-shot by path, which only logs it.
namespace FmodAudio {

using Parameters = std::initializer_list<ParameterValue>;
using Position = std::optional<Vector3>;

/// Plays once and is forgotten. Without a position it plays where the real player's head is now.
void PlayOneShot(std::string_view path, Position position = {}, Parameters parameters = {});
void PlayOneShot(const AmbitGuid& guid, Position position = {}, Parameters parameters = {});
void PlayOneShot(AudioGuid id, Position position = {}, Parameters parameters = {});

/// Not yet started. It is released, though not stopped, when the owner is destroyed.
EventInstance CreateEvent(std::string_view path, Ref<Object> owner, Position position = {},
                          Ref<Transform> attachTo = {}, Parameters parameters = {});
EventInstance CreateEvent(const AmbitGuid& guid, Ref<Object> owner, Position position = {},
                          Ref<Transform> attachTo = {}, Parameters parameters = {});
/// Not yet started, and the caller's to release.
EventInstance CreateEventUnsafe(std::string_view path, Position position = {}, Parameters parameters = {});

}

}
