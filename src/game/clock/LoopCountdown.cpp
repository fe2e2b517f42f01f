/*
 * Shows, shrinks and fades in a set of sprites from the time left in the current recording. Each
 * step works that time out anew from CloningTool's statistics, so no countdown state is kept here.
 */
#include "game/clock/LoopCountdown.h"

#include "core/assistants/CloningTool.h"
#include "core/clock/LoopingManager.h"
#include "core/harness/GameHarness.h"
#include "engine/effects/SpriteRenderer.h"

namespace vessen::inline game {

VESSEN_REGISTER(LoopCountdown);

void LoopCountdown::Describe(TypeInfo<LoopCountdown>& type) {
    type.Field("CountdownLengthSeconds", &LoopCountdown::CountdownLengthSeconds)
        .Field("Renderers", &LoopCountdown::Renderers);
    // The statistics read in a step are then those CloningTool has already updated.
    type.ExecuteAfter<CloningTool>();
}

void LoopCountdown::Awake() {
    cloningTool = GetComponent<CloningTool>();
}

std::optional<float> LoopCountdown::RemainingSeconds() const {
    const auto& stats = cloningTool->RecordingStats();
    if (!stats)
        return {};
    // A set number of measures fixes the end; otherwise it comes from the length recorded so far.
    const int loopEnd = cloningTool->MeasuresToRecord
                            ? LoopingManager::FramesPerMeasure() * *cloningTool->MeasuresToRecord
                            : LoopingManager::Instance().LoopLength(stats->CurrentLength(), 0);
    // With a loop of 480 frames begun at frame 1000, frame 1450 leaves 30.
    const int remaining = loopEnd + stats->FrameStartedRecording - LoopingManager::CurrentFrame(stats->Clock);
    return static_cast<float>(remaining) / GameHarness::FixedFPSTarget();
}

void LoopCountdown::FixedUpdate() {
    const float length = CountdownLengthSeconds;
    const std::optional<float> remaining = RemainingSeconds();
    const bool shown = remaining && *remaining < length;
    for (const Ref<SpriteRenderer>& sprite : Renderers) {
        sprite->SetEnabled(shown);
        if (!shown)
            continue;
        // Passes 1 when two thirds of the countdown are gone: of 1.5 s, at 0.5 s left, when the
        // scale is a third. Squaring makes the start gentler, so the full-sized mark doesn't pop
        // into view.
        const float fadeIn = (length - *remaining) * 1.5f / length;
        sprite->GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f) * (*remaining / length));
        sprite->SetColor(sprite->GetColor().WithAlpha(Clamp01(fadeIn * fadeIn)));
    }
}

}
