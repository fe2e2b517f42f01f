#pragma once

#include "engine/audio/AudioIds.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/system/Error.h"

namespace vessen::inline engine {

enum class BusKind { Master, Music, SFX, VO };
VESSEN_ENUM(BusKind, Master, Music, SFX, VO);

/// When a layer sounds: once at the start; until the event is stopped or cued; once at the cue; or for one round of
/// the loop, in time with it, whenever its selecting parameter is set.
enum class LayerTiming { Once, Loop, Ending, Solo };
VESSEN_ENUM(LayerTiming, Once, Loop, Ending, Solo);

struct SoundParameter {
    std::string Name;
    ParameterId Id;
    float Default = 0;
    float SeekSpeed = 0;  ///< units/s; 0 follows at once

    static void Describe(TypeInfo<SoundParameter>& type);
};

struct SoundLayer {
    LayerTiming Timing = LayerTiming::Once;
    /// One of them plays: the one that the parameter numbers, wrapping round, or else any.
    std::vector<std::string> Files;
    std::string SelectBy;
    /// The layer is silent where this parameter is at SilentAt and full where it is at FullAt.
    std::string FadeBy;
    float SilentAt = 0, FullAt = 1;

    static void Describe(TypeInfo<SoundLayer>& type);
};

/// An event or a snapshot, as the bank holds it.
struct EventDescription {
    static constexpr size_t MaxParameters = 4;

    std::string Path;
    AudioGuid Id;
    BusKind Bus = BusKind::SFX;
    bool Is3D = false;
    /// It ends by itself. Never true of a snapshot.
    bool IsOneShot = false;
    float MinDistance = 0, MaxDistance = 0;  ///< m: at full volume within the one, silent beyond the other
    double Length = 0;                       ///< s; of one round when it loops
    double EndingLength = 0;                 ///< s that it plays on after its cue
    float FadeIn = 0, FadeOut = 0;           ///< s
    float PitchVariation = 0;                ///< semitones either way, drawn for each play
    std::vector<SoundParameter> Parameters;
    std::vector<SoundLayer> Layers;
    /// A snapshot's factors on the buses.
    std::map<BusKind, float> Ducks;

    static void Describe(TypeInfo<EventDescription>& type);

    int LengthInMilliseconds() const { return static_cast<int>(std::llround(Length * 1000)); }
    /// Null when the event has no such parameter.
    const SoundParameter* FindParameter(std::string_view name) const;
};

/// Every event of the game, read from what the build baked. Reach it as Service<SoundBank>().
class SoundBank {
public:
    SoundBank();

    /// Null when there is none.
    const EventDescription* Find(std::string_view path) const { return Find(AudioGuid::FromName(path)); }
    const EventDescription* Find(AudioGuid id) const;
    /// These throw EventNotFound.
    const EventDescription& Get(std::string_view path) const;
    const EventDescription& Get(AudioGuid id) const;

    const std::vector<SoundParameter>& GlobalParameters() const { return globals; }

private:
    std::vector<EventDescription> events;  ///< in the order of their identifiers
    std::vector<SoundParameter> globals;
};

class EventNotFound : public Error {
public:
    explicit EventNotFound(std::string_view name) : Error("[FMOD] Event not found: {}", name) {}
};

}
