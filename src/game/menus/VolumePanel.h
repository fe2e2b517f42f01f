#pragma once

#include "engine/ui/UiSlider.h"

namespace vessen::inline game {

/// A slider for each bus. Every change is heard, and written to the profile, at once.
class VolumePanel final : public Component {
public:
    /// Linear factors.
    struct VolumeSettings {
        float MasterVolume = 1.0f, MusicVolume = 1.0f, SfxVolume = 1.0f, VoVolume = 1.0f;

        static void Describe(TypeInfo<VolumeSettings>& type);
    };

    static constexpr std::string_view VolumeSettingsKey = "VolumeSettings";

    Ref<UiSlider> MasterVolume, MusicVolume, SfxVolume, VoVolume;

    static void Describe(TypeInfo<VolumePanel>& type);

    /// Shows and applies the active profile's volumes. A profile without any gets those shown now.
    void UpdateUi();

private:
    struct Channel;
    static const std::array<Channel, 4> Channels;

    void Awake() override;
    void ApplyVolumes() const;

    VolumeSettings volumeSettings;
};

}
