#pragma once

#include "engine/animation/Marker.h"
#include "engine/scene/Component.h"
#include "game/dialogue/DialogueSceneAsset.h"

namespace vessen::inline engine {
class LayoutRect;
}

namespace vessen::inline game {

/// How one line is held. What is not given follows the scroller's defaults.
struct LineOptions {
    std::optional<DialogueSpeaker> Speaker;
    bool ClearBefore = false, ClearAfter = false;
    float AdditionalWait = 0.0f;  ///< s
    /// With both, the line waits for the button; otherwise for its reading time.
    std::optional<bool> AutoHide, WaitForAcknowledge;
    /// No reading time.
    bool NoWaiting = false;
};

/// The panel on which scenes without a voice appear, line under line.
class DialogueScroller final : public Component, public INotificationReceiver {
public:
    Ref<GameObject> LinePrefab;
    /// The lines' parent, inside a scroll view.
    Ref<LayoutRect> TextContent;
    Ref<GameObject> CanvasObject, AcknowledgeButtonDisplay;
    float WordsPerSecond = 1.25f;
    float MinLineTime = 3.5f, BeatTime = 2.0f;  ///< s
    float VelocityOnNewDialogue = -1.0f;        ///< as ScrollView::Velocity
    bool ShowSpeakerInitials = false, AutoHideDefault = true, WaitForAcknowledgeDefault = true;
    DialogueSpeaker DefaultSpeaker;

    Signal<std::string> OnCommand;
    /// Every line that was ever added.
    std::vector<DialogueLine> Lines;

    static void Describe(TypeInfo<DialogueScroller>& type);
    static Ref<DialogueScroller> Instance();

    void AddDialogue(std::string text, const DialogueSpeaker& speaker);
    void ClearAll(bool hideUI);
    Routine PlayLine(std::string line, LineOptions options = {});
    Routine Beat(float seconds);
    Routine PlayScene(Ref<DialogueSceneAsset> scene, std::optional<bool> autoHide = {},
                      std::optional<bool> waitForAcknowledge = {});
    /// On the engine's own runner. One that was started this way before is cut short, and counts as finished.
    void PlayDialogueScene(Ref<DialogueSceneAsset> scene, std::function<void()> onFinished = {});

    /// The next press of the main hand's primary button is meant for a line.
    bool IsWaitingForButton() const { return awaitsButton && CanvasObject->IsActiveSelf(); }

    void OnNotify(PlayableDirector& origin, const Marker& marker) override;

private:
    void Awake() override;
    void FixedUpdate() override;

    Routine WaitForButton();
    void ReportFinished();

    Routine sceneRoutine;
    std::function<void()> onSceneFinished;
    std::optional<double> lastLineEnd;  ///< engine seconds
    bool currentAutoHide = true;
    bool awaitsButton = false, acknowledged = false;
};

}
