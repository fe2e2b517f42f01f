/*
 * Reads the baked JSON into event descriptions once, in the constructor, and answers every lookup
 * from them. The Describe functions tie the JSON's keys to members. Events are sorted by
 * identifier, and a search by path first turns the path into one, so both kinds of Find end in the
 * same binary search. Get differs from Find only in throwing.
 */
#include "engine/audio/SoundBank.h"

#include "engine/assets/Assets.h"

namespace vessen::inline engine {

/// Sixteen hexadecimal digits.
template <>
struct Codec<ParameterId> {
    static void Read(ParameterId& target, const Value& value, Reader&) {
        // The first eight digits go to Data1 and the last eight to Data2: "0000000a0000000b" gives
        // 10 and 11. Text that does not begin with a hexadecimal number makes stoull throw.
        const uint64_t bits = std::stoull(value.AsText(), nullptr, 16);
        target = {static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits)};
    }
    // Both halves are padded to eight digits; without the zeros Read would split them in the wrong
    // place.
    static Value Write(ParameterId source, Writer&) { return fmt::format("{:08x}{:08x}", source.Data1, source.Data2); }
};

// A member that is not entered here is not filled from the bank and keeps the default of its
// declaration.
void SoundParameter::Describe(TypeInfo<SoundParameter>& type) {
    type.Field("Name", &SoundParameter::Name)
        .Field("Id", &SoundParameter::Id)
        .Field("Default", &SoundParameter::Default)
        .Field("SeekSpeed", &SoundParameter::SeekSpeed);
}

void SoundLayer::Describe(TypeInfo<SoundLayer>& type) {
    type.Field("Timing", &SoundLayer::Timing)
        .Field("Files", &SoundLayer::Files)
        .Field("SelectBy", &SoundLayer::SelectBy)
        .Field("FadeBy", &SoundLayer::FadeBy)
        .Field("SilentAt", &SoundLayer::SilentAt)
        .Field("FullAt", &SoundLayer::FullAt);
}

// Id has no entry, because the constructor works it out from Path.
void EventDescription::Describe(TypeInfo<EventDescription>& type) {
    type.Field("Path", &EventDescription::Path)
        .Field("Bus", &EventDescription::Bus)
        .Field("Is3D", &EventDescription::Is3D)
        .Field("IsOneShot", &EventDescription::IsOneShot)
        .Field("MinDistance", &EventDescription::MinDistance)
        .Field("MaxDistance", &EventDescription::MaxDistance)
        .Field("Length", &EventDescription::Length)
        .Field("EndingLength", &EventDescription::EndingLength)
        .Field("FadeIn", &EventDescription::FadeIn)
        .Field("FadeOut", &EventDescription::FadeOut)
        .Field("PitchVariation", &EventDescription::PitchVariation)
        .Field("Parameters", &EventDescription::Parameters)
        .Field("Layers", &EventDescription::Layers)
        .Field("Ducks", &EventDescription::Ducks);
}

const SoundParameter* EventDescription::FindParameter(std::string_view name) const {
    // The first match wins. The pointer leads into Parameters, so it lasts only as long as this
    // description does.
    const auto found = std::ranges::find(Parameters, name, &SoundParameter::Name);
    return found != Parameters.end() ? &*found : nullptr;
}

SoundBank::SoundBank() {
    const Value bank = Assets::ReadJson("Assets/Audio/Bank.json");
    events = FromValue<std::vector<EventDescription>>(bank.At("Events"));
    globals = FromValue<std::vector<SoundParameter>>(bank.At("Globals"));
    for (EventDescription& event : events) {
        event.Id = AudioGuid::FromName(event.Path);
        // LiveEvent copies the parameters into an array of this fixed size without checking, so a
        // fifth one has to be refused here.
        if (event.Parameters.size() > EventDescription::MaxParameters)
            throw ContentError("[{}] has more than {} parameters.", event.Path, EventDescription::MaxParameters);
    }
    // Needs every Id, so it follows the loop. No method moves the events afterwards, which keeps
    // the pointers from Find good for the life of the bank.
    std::ranges::sort(events, {}, &EventDescription::Id);
}

const EventDescription* SoundBank::Find(AudioGuid id) const {
    // Finds the first Id that is not smaller, which may be another event's: among 10, 20 and 30, a
    // search for 15 lands on 20. Hence the test for equality as well as for the end.
    const auto found = std::ranges::lower_bound(events, id, {}, &EventDescription::Id);
    return found != events.end() && found->Id == id ? &*found : nullptr;
}

const EventDescription& SoundBank::Get(std::string_view path) const {
    if (const EventDescription* event = Find(path))
        return *event;
    throw EventNotFound(path);
}

const EventDescription& SoundBank::Get(AudioGuid id) const {
    if (const EventDescription* event = Find(id))
        return *event;
    // No path is known here, so the message names the identifier.
    throw EventNotFound(id.ToString());
}

}
