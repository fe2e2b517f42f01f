/*
 * Ties four volume sliders to four audio buses and to the active profile. One table pairs each bus
 * with its slider and its settings field, and every loop here walks that table. A moved slider
 * writes its field, then all the buses, then the profile. UpdateUi goes the other way, from the
 * profile to the sliders and buses, and also runs once at the end of Awake.
 */
#include "game/menus/VolumePanel.h"

#include "engine/audio/AudioSystem.h"
#include "game/menus/MainMenuPanels.h"
#include "game/menus/ProfileAccess.h"

namespace vessen::inline game {

struct VolumePanel::Channel {
    std::string_view BusPath, BusName;
    Ref<UiSlider> VolumePanel::*Slider;
    float VolumeSettings::*Volume;
};

const std::array<VolumePanel::Channel, 4> VolumePanel::Channels{{
    {"bus:/", "masterBus", &VolumePanel::MasterVolume, &VolumeSettings::MasterVolume},
    {"bus:/Music", "musicBus", &VolumePanel::MusicVolume, &VolumeSettings::MusicVolume},
    {"bus:/SFX", "sfxBus", &VolumePanel::SfxVolume, &VolumeSettings::SfxVolume},
    {"bus:/VO", "voBus", &VolumePanel::VoVolume, &VolumeSettings::VoVolume},
}};

VESSEN_REGISTER(VolumePanel);

void VolumePanel::VolumeSettings::Describe(TypeInfo<VolumeSettings>& type) {
    type.Field("MasterVolume", &VolumeSettings::MasterVolume)
        .Field("MusicVolume", &VolumeSettings::MusicVolume)
        .Field("SfxVolume", &VolumeSettings::SfxVolume)
        .Field("VoVolume", &VolumeSettings::VoVolume);
}

void VolumePanel::Describe(TypeInfo<VolumePanel>& type) {
    type.Field("MasterVolume", &VolumePanel::MasterVolume)
        .Field("MusicVolume", &VolumePanel::MusicVolume)
        .Field("SfxVolume", &VolumePanel::SfxVolume)
        .Field("VoVolume", &VolumePanel::VoVolume)
        .ExecuteBefore<MainMenuPanels>();
}

void VolumePanel::Awake() {
    // The handler keeps a reference to its channel, which stays valid because Channels is a static
    // array and not a local copy.
    for (const Channel& channel : Channels) {
        (this->*channel.Slider)->OnValueChanged.Subscribe(this, [this, &channel](float volume) {
            volumeSettings.*channel.Volume = volume;
            ApplyVolumes();
            ProfileAccess::Store(VolumeSettingsKey, volumeSettings);
        });
    }
    UpdateUi();
}

void VolumePanel::UpdateUi() {
    const bool stored = ProfileAccess::ReadActive().GetIntoGlobal(VolumeSettingsKey, volumeSettings);
    for (const Channel& channel : Channels) {
        UiSlider& slider = *(this->*channel.Slider);
        // Notifying here would run the handler from Awake and store the settings each time the
        // panel is refreshed.
        slider.SetValueWithoutNotify(volumeSettings.*channel.Volume);
        // Reading the value back makes the settings, and so the buses, agree with what the slider
        // really shows.
        volumeSettings.*channel.Volume = slider.GetValue();
    }
    ApplyVolumes();
    // Merely looking at a slot must not change when it was last played.
    if (!stored)
        ProfileAccess::Store(VolumeSettingsKey, volumeSettings);
}

void VolumePanel::ApplyVolumes() const {
    for (const Channel& channel : Channels) {
        // A bus that cannot be found is logged and passed over, so the others still get their
        // volumes.
        if (const AudioBus bus(channel.BusPath); bus.IsValid())
            bus.SetVolume(volumeSettings.*channel.Volume);
        else
            Log::Info("(VolumePanel) {} is invalid.", channel.BusName);
    }
}

}
