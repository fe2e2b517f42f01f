/*
 * Sets up a sound test room from its two switches and can move the player on to the full room. The
 * move outlives this component: a listener that holds no reference to it waits for the load and
 * then places the player.
 */
#include "prototype/scenarios/IntroAudioTests.h"

#include "core/player/RealPlayer.h"
#include "engine/scene/Scene.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(IntroAudioTests);

void IntroAudioTests::Describe(TypeInfo<IntroAudioTests>& type) {
    type.Field("MuffleAudio", &IntroAudioTests::MuffleAudio)
        .Field("ShowDialogueBox", &IntroAudioTests::ShowDialogueBox)
        .Field("DialogueBox", &IntroAudioTests::DialogueBox)
        .Field("MuffledAudioSource", &IntroAudioTests::MuffledAudioSource)
        .Field("ClearAudioSource", &IntroAudioTests::ClearAudioSource)
        .Method("ChangeToFullRoomLevel", &IntroAudioTests::ChangeToFullRoomLevel);
}

void IntroAudioTests::Awake() {
    // Only switches the chosen source on; the other is not switched off, so both should start
    // inactive.
    if (const Ref<GameObject> source = MuffleAudio ? MuffledAudioSource : ClearAudioSource)
        source->SetActive(true);
    if (ShowDialogueBox && DialogueBox)
        DialogueBox->SetActive(true);
}

void IntroAudioTests::ChangeToFullRoomLevel() {
    // This room goes with the load, so the listener owns itself and lets go once the room is there.
    const auto listener = std::make_shared<Subscription>();
    *listener = Scenes::OnLoaded().Subscribe([listener](const LoadedScene& loaded) {
        // Matches the start of the path, so an added file extension still passes, while other
        // scenes loaded meanwhile leave the listener waiting.
        if (loaded.Which->FilePath().find(FullRoomScene) != 0)
            return;
        listener->Dispose();
        const Ref<RealPlayer> player = FindObjectOfType<RealPlayer>();
        const Ref<GameObject> start = Scenes::FindByPath(FullRoomStart);
        if (player && start)
            player->GetTransform().SetPose(start->GetTransform().Position(), start->GetTransform().Rotation());
    });
    Scenes::LoadAsync(FullRoomScene, {.Mode = LoadSceneMode::Single});
}

}
