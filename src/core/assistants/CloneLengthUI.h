#pragma once

#include "core/assistants/CloneLengthControl.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline core {

/// Counts a recording's measures on the wrist clock, and lets their number float off when the clone is made.
class CloneLengthUI final : public Component {
public:
    /// The number's size while recording.
    SpringFloat ScaleSpring;

    static void Describe(TypeInfo<CloneLengthUI>& type);

private:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override { stopRecordingSubscription = {}; }

    void BeginCounting();
    void Count(int measures);
    void OnStopRecording(bool madeClone);
    void ScaleText(float factor) const;
    void ShowCard() const;

    Ref<CloningTool> cloneTool;
    Ref<CloneLengthControl> cloneLengthControl;
    ScopedSubscription stopRecordingSubscription;
    int prevMeasures = 0;
    bool wasCloning = false;
};

}
