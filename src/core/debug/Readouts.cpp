/*
 * Drives small on-screen texts for frame rate and game time. FpsTracker averages recent frames,
 * compares the display and fixed rates with their targets, and shows a rate while it is too low.
 * TimeIndicator shows a clock while the time scale is not normal and for a countdown after.
 * TriCountTracker just hides its text.
 */
#include "core/debug/Readouts.h"

#include "core/harness/GameHarness.h"
#include "core/harness/VessenCoreSettings.h"
#include "core/input/VessenInputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextBlock.h"

#include <numeric>

namespace vessen::inline core {
namespace {

void SetShown(Renderer* back, TextBlock* text, bool shown) {
    if (back)
        back->SetEnabled(shown);
    if (text)
        text->SetEnabled(shown);
}

}

VESSEN_REGISTER(FpsTracker);
VESSEN_REGISTER(TimeIndicator);
VESSEN_REGISTER(TriCountTracker);

void FpsTracker::Describe(TypeInfo<FpsTracker>& type) {
    type.Field("Renderer", &FpsTracker::Renderer)
        .Field("Text", &FpsTracker::Text)
        .Field("TextFixedUpdate", &FpsTracker::TextFixedUpdate)
        .Field("RendererFixedUpdate", &FpsTracker::RendererFixedUpdate);
}

void FpsTracker::Awake() {
    SetShown(Renderer.Get(), Text.Get(), false);
    SetShown(RendererFixedUpdate.Get(), TextFixedUpdate.Get(), false);
    NumberCache.clear();
    // Fills indices 0 to 498, the range Show clamps to; changing one bound means changing the
    // other.
    for (int number = 0; number < 499; ++number)
        NumberCache.push_back(std::to_string(number));
}

void FpsTracker::Update() {
    // A ring of 30 slots: nextFrame keeps growing and its remainder picks the slot, so frame 30
    // overwrites frame 0.
    frameTimes[nextFrame++ % frameTimes.size()] = Time::UnscaledDeltaTime();
    // Until the ring is full, just the slots written so far count; the zeros in the others would
    // raise the rate.
    const size_t counted = std::min(nextFrame, frameTimes.size());
    const float sum = std::accumulate(frameTimes.begin(), frameTimes.begin() + counted, 0.0f);
    // Frames divided by their total time: 30 frames of 0.01 s take 0.3 s and give 100. A sum of
    // zero gives 0, not a division by zero.
    const float displayRate = sum > 0.0f ? static_cast<float>(counted) / sum : 0.0f;
    Show(Renderer.Get(), Text.Get(), displayRate, GameHarness::DisplayFPSTarget());
    Show(RendererFixedUpdate.Get(), TextFixedUpdate.Get(), GameHarness::AverageFixedUpdateFPS(),
         GameHarness::FixedFPSTarget());
}

void FpsTracker::Show(engine::Renderer* back, TextBlock* text, float rate, float target) const {
    const int rounded = static_cast<int>(std::lround(rate));
    // Both sides are rounded first, so 89.6 against a target of 90 counts as reached and stays
    // hidden.
    const bool shown = rounded < static_cast<int>(std::lround(target));
    SetShown(back, text, shown);
    if (shown && text)
        text->SetText(NumberCache[static_cast<size_t>(std::clamp(rounded, 0, 498))]);
}

void TimeIndicator::Describe(TypeInfo<TimeIndicator>& type) {
    type.Field("Renderer", &TimeIndicator::Renderer).Field("Text", &TimeIndicator::Text);
}

void TimeIndicator::Awake() {
    // The number of fixed steps in three seconds: 150 for a step of 0.02 s.
    extendBy = static_cast<int>(1.0f / Time::FixedDeltaTime() * 3.0f);
    if (VessenInputSystem::Instance().IsInPlayback())
        GetGameObject().SetActive(false);
}

void TimeIndicator::Update() {
    const bool normal = VessenCoreSettings::Get().TimeScaleOption == VessenCoreSettings::TimeScaleOptions::Normal;
    // Refilled for as long as the speed is not normal, so the countdown really begins once it is
    // normal again.
    if (!normal)
        extendedFrames = extendBy;
    const bool shown = extendedFrames > 0 || !normal;
    SetShown(Renderer.Get(), Text.Get(), shown);
    if (!shown)
        return;
    const auto seconds = static_cast<int64_t>(GameHarness::FixedTime());
    // 3725 s reads 01:02:05. The hours are not wrapped at 24.
    if (Text)
        Text->SetText(fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
    --extendedFrames;
}

void TriCountTracker::Describe(TypeInfo<TriCountTracker>& type) {
    type.Field("Text", &TriCountTracker::Text);
}

void TriCountTracker::Awake() {
    if (Text)
        Text->GetGameObject().SetActive(false);
}

}
