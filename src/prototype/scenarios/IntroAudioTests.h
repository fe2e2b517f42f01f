#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline prototype {

/// The room for trying the intro's sound: the music heard muffled or clear, with or without the dialogue box, and a
/// way on into the full room.
class IntroAudioTests final : public Component {
public:
    static constexpr std::string_view FullRoomScene = "Assets/Prototype/FullRoom", FullRoomStart = "FullRoomStart";

    bool MuffleAudio = false;
    bool ShowDialogueBox = true;
    Ref<GameObject> DialogueBox, MuffledAudioSource, ClearAudioSource;

    static void Describe(TypeInfo<IntroAudioTests>& type);

    /// Loads the full room in place of this one, and puts the player at its start.
    void ChangeToFullRoomLevel();

private:
    void Awake() override;
};

}
