/*
 * Turns a push of a button or a press of R into the start or end of a recording on a
 * VideoRecorder. The button is read in the fixed step and the key once a frame, and both lead to
 * Toggle. The recording flag drives the light, and Update brings it back in line when the recorder
 * has stopped by itself.
 */
#include "prototype/tools/RecordingController.h"

#include "core/input/VessenInputSystem.h"
#include "engine/scene/GameObject.h"
#include "kappel/controls/Buttons.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(RecordingController);

void RecordingController::Describe(TypeInfo<RecordingController>& type) {
    type.Field("VideoRecorder", &RecordingController::VideoRecorder)
        .Field("Button", &RecordingController::Button)
        .Field("Indicator", &RecordingController::Indicator);
    // The button runs first in a step, so that FixedUpdate reads the ButtonDown of this step.
    type.ExecuteAfter<KVRButton>();
}

void RecordingController::Start() {
    if (!VideoRecorder)
        VideoRecorder = GetComponent<prototype::VideoRecorder>();
    keyboard = VessenInputSystem::Instance().QueryMachine<Keyboard>();
    ShowIndicator();
}

void RecordingController::FixedUpdate() {
    // A push lasts one step, which a frame may hold none or several of.
    if (Button && Button->ButtonDown)
        Toggle();
}

void RecordingController::Update() {
    // A recorder that was switched off, or whose file failed, has ended by itself.
    if (recording && !(VideoRecorder && VideoRecorder->IsRecording())) {
        recording = false;
        ShowIndicator();
    }
    const Keyboard* keys = keyboard.Device();
    const bool keyDown = keys && (*keys)[Key::R].IsPressed();
    // Only the change from up to down toggles, so holding R counts once. Without a keyboard the
    // key reads as up.
    if (keyDown && !keyWasDown)
        Toggle();
    keyWasDown = keyDown;
}

void RecordingController::Toggle() {
    if (!VideoRecorder)
        throw Error("{} has no video recorder.", ToString());
    if (recording) {
        recording = false;
        VideoRecorder->EndRecording();
        Log::Info("End video recording");
    } else {
        const Path path = VideoRecorder->StartRecording();
        // Set only once StartRecording has returned: if that throws, the flag stays false and the
        // light stays off.
        recording = true;
        Log::Info("Start video recording: {}", path.string());
    }
    ShowIndicator();
}

void RecordingController::ShowIndicator() {
    if (Indicator)
        Indicator->SetActive(recording);
}

}
