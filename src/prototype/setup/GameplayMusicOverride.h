#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace vessen::inline prototype {

/// The promotional room's music: the small gameplay piece in place of the room music, grown over time by a curve.
class GameplayMusicOverride final : public Component {
public:
    static constexpr std::string_view MusicEvent = "event:/Music/GameplaySmall/GameplaySmall";

    /// Its size by engine seconds.
    Curve musicScaleCurve;

    static void Describe(TypeInfo<GameplayMusicOverride>& type);

    const EventInstance& Music() const { return musicInstance; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    EventInstance musicInstance;
};

}
