/*
 * Holds event instances in reusable slots, moves them on in time and makes the mixer's output
 * follow them. Handles name a slot and a generation, which Find checks before it gives access.
 * Advance changes the state of the instances, and Mix then passes that state to each slot's
 * Playback, together with the bus gains, the global parameters and the listener. Without a mixer
 * the instances still run and end, but nothing is heard.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/Playback.h"
#include "engine/system/Engine.h"

namespace vessen::inline engine {
namespace {

// The order must match BusKind, since an index here is cast to it. "bus:/" must stay first,
// because BusGains applies the gain at index 0 to the others.
constexpr std::array<std::string_view, 4> BusPaths{"bus:/", "bus:/Music", "bus:/SFX", "bus:/VO"};
/// More instances than a busy room holds, so that a fixed step need not allocate one.
constexpr size_t UsualSlotCount = 512;

SoundMode Mode() {
    return Engine::Current().Config().Sound;
}

}

/// A slot outlives its instance for as long as the last of the sound takes to leave the speakers.
struct AudioSystem::Slot {
    std::optional<LiveEvent> Live;
    Playback Sound;
    // Raised at each reuse, so handles to earlier instances stop matching.
    uint32_t Generation = 0;
    // Whether handles still reach the instance. It can be false while Live is set, when only the
    // tail of the sound is left.
    bool Valid = false;
};

AudioBus::AudioBus(std::string_view path) {
    if (const auto found = std::ranges::find(BusPaths, path); found != BusPaths.end())
        kind = static_cast<BusKind>(found - BusPaths.begin());
}

float AudioBus::Volume() const {
    return kind ? Service<AudioSystem>().busVolumes[static_cast<size_t>(*kind)] : 0;
}

void AudioBus::SetVolume(float factor) const {
    // Negative factors become 0; there is no upper limit.
    if (kind)
        Service<AudioSystem>().busVolumes[static_cast<size_t>(*kind)] = std::max(0.0f, factor);
}

AudioSystem::AudioSystem() {
    slots.reserve(UsualSlotCount);
    if (Mode() == SoundMode::None)
        return;
    mixer = Mode() == SoundMode::Loopback ? Mixer::OpenLoopback() : Mixer::OpenDevice();
    if (!mixer)
        Log::Warning("(AudioSystem) No sound device could be opened. The game will be silent.");
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::DeviceMissing() const {
    return !mixer && Mode() == SoundMode::Device;
}

// Takes the first slot without a Live, not merely one that isn't Valid, since a tail may still
// need its slot. Adding a slot can move the others, so a pointer from Find must not be kept across
// this call.
EventInstance AudioSystem::Create(const EventDescription& event) {
    auto slot = std::ranges::find_if(slots, [](const Slot& candidate) { return !candidate.Live; });
    if (slot == slots.end())
        slot = slots.emplace(slot);
    slot->Live.emplace(event);
    slot->Valid = true;
    return {static_cast<uint32_t>(slot - slots.begin()), ++slot->Generation};
}

LiveEvent* AudioSystem::Find(EventInstance handle) {
    if (handle.index >= slots.size())
        return nullptr;
    Slot& slot = slots[handle.index];
    // When slot 3 is reused and its generation goes from 6 to 7, a handle with 3 and 6 finds
    // nothing.
    return slot.Valid && slot.Generation == handle.generation ? &*slot.Live : nullptr;
}

// Filled from the bank at the first use. Advance goes over the list directly, as there is nothing
// to move before that.
std::vector<LiveParameter>& AudioSystem::Globals() {
    if (globals.empty())
        for (const SoundParameter& parameter : Service<SoundBank>().GlobalParameters())
            globals.push_back(LiveParameter::AtDefault(parameter));
    return globals;
}

LiveParameter* AudioSystem::FindGlobal(std::string_view name) {
    return FindByName(Globals(), name);
}

void AudioSystem::SetGlobalParameter(std::string_view name, float value, bool ignoreSeekSpeed) {
    if (LiveParameter* parameter = FindGlobal(name))
        parameter->Set(value, ignoreSeekSpeed);
}

float AudioSystem::GlobalParameter(std::string_view name) {
    const LiveParameter* parameter = FindGlobal(name);
    return parameter ? parameter->Target : 0;
}

Vector3 AudioSystem::ListenerPosition() const {
    return listeners.empty() ? Vector3() : listeners.back()->GetTransform().Position();
}

void AudioSystem::LoadSampleData(const EventDescription& event) {
    if (mixer)
        for (const SoundLayer& layer : event.Layers)
            for (const std::string& file : layer.Files)
                mixer->Preload(file);
}

void AudioSystem::UnloadSampleData(const EventDescription& event) {
    if (mixer)
        for (const SoundLayer& layer : event.Layers)
            for (const std::string& file : layer.Files)
                mixer->Unload(file);
}

std::vector<AudioDriver> AudioSystem::Drivers() const {
    std::vector<AudioDriver> drivers;
    if (mixer)
        for (const std::string& name : mixer->DeviceNames())
            drivers.push_back({name, AudioGuid::FromName(name), Mixer::Rate, "Stereo", 2});
    return drivers;
}

DriverResult AudioSystem::SetDriver(int index) {
    const std::vector<AudioDriver> drivers = Drivers();
    if (index < 0 || index >= std::ssize(drivers))
        return DriverResult::NoSuchDriver;
    // Choosing the current driver again returns before the playing sounds are touched.
    if (index == driver)
        return DriverResult::Ok;

    // The playbacks are let go before the device changes. Each live event seeks to the time it has
    // already reached, so it carries on from there.
    for (Slot& slot : slots) {
        slot.Sound = {};
        if (slot.Live)
            slot.Live->Seek(slot.Live->Elapsed);
    }
    // The mixer can't be null here: without one Drivers is empty, and the index was refused above.
    if (!mixer->Reopen(drivers[index].Name))
        return DriverResult::CannotOpen;
    driver = index;
    return DriverResult::Ok;
}

void AudioSystem::Render(std::span<float> samples) {
    if (!mixer || Mode() != SoundMode::Loopback)
        throw Error("Only the loopback device can be rendered.");
    mixer->Render(samples);
}

void AudioSystem::Advance(float seconds) {
    for (LiveParameter& parameter : globals)
        parameter.Advance(seconds);
    for (Slot& slot : slots) {
        if (!slot.Valid)
            continue;
        slot.Live->Advance(seconds);
        // From here on handles miss the instance. With a mixer, Mix frees the slot once the sound
        // is over; without one there is no tail to wait for, so it is freed at once.
        slot.Valid = !slot.Live->IsSpent();
        if (!slot.Valid && !mixer)
            slot.Live.reset();
    }
}

// Ducks on the same bus don't multiply: the lowest wins, so 0.5 and 0.8 give 0.5. Fade scales the
// effect, so a factor of 0.4 at a Fade of 0.5 ducks to 0.7.
std::array<float, 4> AudioSystem::BusGains() const {
    std::array<float, 4> ducks{1, 1, 1, 1};
    for (const Slot& slot : slots)
        if (slot.Live && slot.Live->State != PlaybackState::Stopped)
            for (const auto& [bus, factor] : slot.Live->Event->Ducks) {
                float& duck = ducks[static_cast<size_t>(bus)];
                duck = std::min(duck, Lerp(1.0f, factor, slot.Live->Fade));
            }

    std::array<float, 4> gains;
    // Bus 0 is worked out first because the others multiply by it: with a master gain of 0.5, a
    // volume of 0.8 and a duck of 0.5, a bus gets 0.2.
    for (size_t bus = 0; bus < gains.size(); ++bus)
        gains[bus] = busVolumes[bus] * ducks[bus] * (bus > 0 ? gains[0] : 1);
    return gains;
}

void AudioSystem::Mix() {
    // Done even without a mixer, so that instances keep up with what they are attached to.
    for (Slot& slot : slots)
        if (slot.Live)
            slot.Live->Follow();
    if (!mixer)
        return;

    MixState state{*mixer, BusGains(), Globals(), ListenerPosition()};
    if (!listeners.empty())
        state.ListenerRotation = listeners.back()->GetTransform().Rotation();
    for (Slot& slot : slots) {
        if (!slot.Live)
            continue;
        slot.Sound.Follow(*slot.Live, state);
        // Asked after the playback has followed the event, so that it has seen the final state
        // before the slot is given up.
        if (!slot.Valid && slot.Sound.IsOver())
            slot.Live.reset();
    }
}

// Instances move on with the fixed steps, while mixing is put at the front of the Render stage.
VESSEN_START_HOOK(StartAudio, StartRank::Engine) {
    AudioSystem& audio = Service<AudioSystem>();
    engine.Loop().Append(Stage::FixedUpdate, "AdvanceAudio", [&audio] { audio.Advance(Time::FixedDeltaTime()); });
    engine.Loop().Prepend(Stage::Render, "MixAudio", [&audio] {
        // Menus still sound, and fades still run, while game time stands still.
        if (Time::TimeScale() == 0)
            audio.Advance(Time::UnscaledDeltaTime());
        audio.Mix();
    });
}

}
