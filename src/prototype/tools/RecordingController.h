#pragma once

#include "core/input/InputMachine.h"
#include "engine/input/Key.h"
#include "prototype/tools/VideoRecorder.h"

namespace vessen::inline kappel {
class KVRButton;
}

namespace vessen::inline prototype {

/// Starts and ends a video recording by the R key or by a button that a hand pushes, and shows a light meanwhile.
class RecordingController final : public Component {
public:
    /// That on its own object when empty.
    Ref<prototype::VideoRecorder> VideoRecorder;
    Ref<KVRButton> Button;
    /// Shown while recording.
    Ref<GameObject> Indicator;

    static void Describe(TypeInfo<RecordingController>& type);

    bool IsRecording() const { return recording; }
    void Toggle();

private:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void ShowIndicator();

    core::InputMachine<Keyboard> keyboard;
    bool recording = false;
    bool keyWasDown = false;
};

}
