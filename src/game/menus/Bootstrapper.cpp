/*
 * Restarts the VR system, then checks at each fixed update whether the headset can be used. A
 * problem is shown as text and pauses the timeline; otherwise the logos play for as long as the
 * headset is worn. A primary button or a timeline marker leads to JumpToMainMenu, which acts once,
 * loads the menu and fades it in.
 */
#include "game/menus/Bootstrapper.h"

#include "core/harness/GameHarnessBehaviours.h"
#include "core/harness/XRSystem.h"
#include "core/hud/GlobalFade.h"
#include "core/loading/SceneLoadingManager.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/Tweens.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/XRManager.h"
#include "game/dialogue/DialogueFollowHead.h"

namespace vessen::inline game {
namespace {

/// Empty when the headset is usable.
std::string HeadsetProblem() {
    // The checks run from the runtime down to the head device, and each relies on the ones before
    // it: the loader is used only once it is known to exist.
    const XRLoader* loader = XRSystem::Loader();
    if (!XRSystem::IsRunning() || !loader)
        return "A VR runtime was not found or failed to initialize. Please ensure that your headset is working properly.";
    if (!loader->HasDisplay())
        return "No VR display device found. Please ensure that your headset is fully connected and detected by your computer.";
    const InputDevice* head = loader->Device(XRNode::Head);
    if (!head)
        return "No VR input device found. Please ensure that your headset is fully connected and detected by your computer.";
    if (!loader->UserPresence())
        return fmt::format(
            "Connected VR device<sup>(1)</sup> does not support user presence detection. This device may not be supported.\n\n1.) {} {}",
            head->Description().Manufacturer, head->DisplayName());
    return {};
}

bool IsPrimaryPressed(XRNode hand) {
    // Needs a loader. FixedUpdate calls this only after HeadsetProblem has come back empty, which
    // implies that there is one.
    const InputDevice* device = XRSystem::Loader()->Device(hand);
    const auto* button = device ? device->TryGetChildControl<ButtonControl>("primaryButton") : nullptr;
    return button && button->IsPressed();
}

void StopXR() {
    Log::Info("(Bootstrapper) Stopping XRSystem");
    XRSystem::Stop();
}

}

VESSEN_REGISTER(Bootstrapper);

void Bootstrapper::Describe(TypeInfo<Bootstrapper>& type) {
    type.Field("PreRollTimeline", &Bootstrapper::PreRollTimeline)
        .Field("FollowHead", &Bootstrapper::FollowHead)
        .Field("InfoBox", &Bootstrapper::InfoBox)
        .Field("SoundNotice", &Bootstrapper::SoundNotice);
    // Restarting the headset after the harness has set it up would undo that.
    type.ExecuteBefore<GameHarnessActivator>();
}

void Bootstrapper::Awake() {
    if (XRManager::Get().IsInitializationComplete())
        StopXR();
    Log::Info("(Bootstrapper) XRSystem Start");
    XRSystem::Start();
    SoundNotice->SetText(Service<AudioSystem>().DeviceMissing()
                             ? "No sound device was found, so the story will be told in subtitles."
                             : "");
}

void Bootstrapper::OnApplicationQuit() {
    StopXR();
}

void Bootstrapper::FixedUpdate() {
    InfoBox->SetText(HeadsetProblem());
    // The shown text doubles as the state: while it is not empty, neither the buttons nor the
    // logos are reached.
    if (!InfoBox->Text().empty())
        return PreRollTimeline->Pause();
    if (IsPrimaryPressed(XRNode::LeftHand) || IsPrimaryPressed(XRNode::RightHand))
        JumpToMainMenu();

    if (XRSystem::IsUserPresent() && XRSystem::Loader()->IsDisplayRunning()) {
        ShowLogos();
    } else {
        PreRollTimeline->Pause();
        // Taking the headset off forgets the snap, so the logos are placed afresh when it is put
        // on again.
        snapped = false;
    }
}

void Bootstrapper::ShowLogos() {
    if (!finished)
        PreRollTimeline->Play();
    const Transform& head = *FollowHead->Target;
    // A head at exactly the origin with no rotation is taken as not tracked yet, so the snap waits
    // for a later update.
    if (snapped || (head.Position() == Vector3() && head.Rotation() == IdentityRotation))
        return;
    Log::Info("(Bootstrapper) Snapping logos to head position: [{}]", head.Position());
    FollowHead->SnapToTarget();
    snapped = true;
}

void Bootstrapper::JumpToMainMenu() {
    constexpr float FadeInSeconds = 5.0f;
    // A button held over several updates and a marker can each call this; only the first call gets
    // through.
    if (std::exchange(finished, true))
        return;
    // Added before the load, so the layer's value stays 0 until the menu has loaded. The listener
    // then raises it to 1 over five seconds.
    const ModifierLayer<float> layer = GlobalFade::FadeToBlack().AddOverrideLayer(0.0f);
    Scenes::Load(SceneLoadingManager::MainMenuScenePath);

    // This component is gone by then, so the listener holds all that it needs.
    const auto listener = std::make_shared<Subscription>();
    *listener = Scenes::OnLoaded().Subscribe([layer, listener] {
        // Ends the listener at the first load; otherwise each later scene would start the fade
        // again.
        listener->Dispose();
        Tweens::To<float>(
            {}, [layer] { return layer.Value(); }, [layer](float value) { layer.SetValue(value); }, 1.0f,
            FadeInSeconds);
    });
}

}
