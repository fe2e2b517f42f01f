/*
 * Moves the sound output to the one the running headset names, checking once on waking and again
 * in every Update. FollowHeadset compares the headset's identifier with the cached one, and only a
 * difference leads to a driver lookup and switch. The devices are logged once at the start
 * whatever the headset says, then after each change.
 */
#include "core/audio/FmodAudioDeviceChooser.h"

#include "core/harness/GameHarness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/xr/XRManager.h"

namespace vessen::inline core {
namespace {

constexpr size_t LongestName = 128;

std::vector<AudioDriver> ReadDrivers() {
    std::vector<AudioDriver> drivers = Service<AudioSystem>().Drivers();
    for (AudioDriver& driver : drivers)
        driver.Name = driver.Name.substr(0, LongestName);
    // The order must stay as the audio system gave it, because callers use positions in this list
    // as driver numbers.
    return drivers;
}

// Matches on the identifier's exact text and answers its place in the list. Without a match it
// falls back to the first driver, so the caller always has a number to set.
int DriverFor(const std::string& guid) {
    const std::vector<AudioDriver> drivers = ReadDrivers();
    const auto match =
        std::ranges::find(drivers, guid, [](const AudioDriver& driver) { return driver.Guid.ToString(); });
    if (match == drivers.end()) {
        Log::Warning("(FmodAudioDeviceChooser) Did not find matching audio device for guid={}. Using device 0.", guid);
        return 0;
    }
    Log::Info("(FmodAudioDeviceChooser) Update FMOD Audio output device to match OVR: [{}].", match->Name);
    return static_cast<int>(match - drivers.begin());
}

void ReportDevices() {
    const std::vector<AudioDriver> drivers = ReadDrivers();
    // The current driver may lie beyond the list, as 0 does when the list is empty; the details
    // are then left out.
    if (const int index = Service<AudioSystem>().CurrentDriver(); index < std::ssize(drivers)) {
        const AudioDriver& current = drivers[index];
        Log::Info("(FmodAudioDeviceChooser) Using FMOD Audio device: [{}]. More info:\n\tGuid: {}\n\tName: {}\n"
                  "\tSpeaker Mode: {}\n\tSpeaker Mode Channels: {}\n\tSystem Rate: {}\n\nAll Devices Available:\n",
                  current.Name, current.Guid.ToString(), current.Name, current.SpeakerMode, current.Channels,
                  current.SystemRate);
    }
    for (int index = 0; const AudioDriver& driver : drivers)
        Log::Info("Audio Device {}: name={}, systemRate={}, speakerMode={}, channels={}, guid={}", index++, driver.Name,
                  driver.SystemRate, driver.SpeakerMode, driver.Channels, driver.Guid.ToString());
}

}

VESSEN_REGISTER(FmodAudioDeviceChooser);

void FmodAudioDeviceChooser::Awake() {
    FollowHeadset();
    ReportDevices();
}

void FmodAudioDeviceChooser::Update() {
    if (FollowHeadset())
        ReportDevices();
}

bool FmodAudioDeviceChooser::FollowHeadset() {
    const Ref<GameHarness> harness = GameHarness::Instance();
    const XRLoader* headset = harness && harness->Runtime() == RuntimeType::VR ? XRManager::Running() : nullptr;
    const std::optional<std::string_view> guid = headset ? headset->AudioOutputId() : std::nullopt;
    // An empty cache equals no identifier, so the first output named counts as a change. Without a
    // harness, VR or a running headset there is no identifier, and the current driver stays.
    if (!guid || guid == ovrAudioOutGuidCached)
        return false;

    // Cached before the switch and whatever its result, so a failure is logged once and not
    // repeated in every Update. The copy also outlives the view that the headset handed out.
    ovrAudioOutGuidCached = *guid;
    const DriverResult result = Service<AudioSystem>().SetDriver(DriverFor(*ovrAudioOutGuidCached));
    if (result != DriverResult::Ok)
        Log::Error("Fmod error setting driver: {}", EnumName(result));
    return true;
}

}
