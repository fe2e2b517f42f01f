#pragma once

#include "engine/animation/Marker.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {
class TextBlock;
class XRLoader;
}

namespace vessen::inline game {

class DialogueFollowHead;

/// The first scene: says what is wrong with the headset or, once it is worn, plays the logos and opens the main menu.
class Bootstrapper final : public Component, public INotificationReceiver {
public:
    /// Any marker of it ends the scene.
    Ref<PlayableDirector> PreRollTimeline;
    /// Carries the logos.
    Ref<DialogueFollowHead> FollowHead;
    Ref<TextBlock> InfoBox;
    /// Says, under the logos, that there will be no sound.
    Ref<TextBlock> SoundNotice;

    static void Describe(TypeInfo<Bootstrapper>& type);

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;
    void OnNotify(PlayableDirector&, const Marker&) override { JumpToMainMenu(); }
    void ShowLogos();
    void JumpToMainMenu();

    bool snapped = false;
    bool finished = false;
};

}
