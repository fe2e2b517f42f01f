/*
 * Shows loop playback and recording on an assistant and a player's hand. The dots and the clock
 * find their Assistant in Start, size themselves once from the loop's length and the frames in a
 * measure, and then follow the playback's current frame in FixedUpdate. The hand visuals depend on
 * a CloningTool instead and fade a shader wave in and out with its recording state.
 */
#include "prototype/visuals/LoopVisuals.h"

#include "core/assistants/Assistant.h"
#include "core/assistants/AssistantVisuals.h"
#include "core/assistants/CloningTool.h"
#include "core/clock/LoopingManager.h"
#include "engine/render/Renderer.h"

namespace vessen::inline prototype {

namespace {

// The smallest power of two not below the value: 3 gives 4, 4 stays 4, and 1 or less gives 1.
int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

}

VESSEN_REGISTER(DotNumbering);
VESSEN_REGISTER(PlaybackClock);
VESSEN_REGISTER(PlayerHandVisuals);

void DotNumbering::Describe(TypeInfo<DotNumbering>& type) {
    type.Field("Dots16", &DotNumbering::Dots16)
        .Field("Dots8", &DotNumbering::Dots8)
        .Field("Dots4", &DotNumbering::Dots4)
        .Field("Dots2", &DotNumbering::Dots2)
        .Field("Dots1", &DotNumbering::Dots1)
        .Field("DotUnlit", &DotNumbering::DotUnlit)
        .Field("DotLit", &DotNumbering::DotLit)
        .Field("UseDots", &DotNumbering::UseDots);
}

void DotNumbering::Start() {
    assistant = GetComponentInParent<Assistant>();
    if (!assistant || assistant->DebugNoPlayback || !assistant->Playback()) {
        SetEnabled(false);
        return;
    }
    const std::array groups{std::pair(1, Dots1), std::pair(2, Dots2), std::pair(4, Dots4), std::pair(8, Dots8),
                            std::pair(16, Dots16)};
    // All groups are hidden first, so that just the one chosen below shows.
    for (const auto& [count, group] : groups)
        if (group)
            group->GetGameObject().SetActive(false);
    const int measureFrames = LoopingManager::FramesPerMeasure();
    // Rounds up to whole measures before going to a power of two: at 100 frames a measure, 250
    // frames make 349 / 100 = 3 measures, and so 4 dots.
    numberOfMeasures = NextPowerOfTwo((assistant->Playback()->Loop().TotalLength + measureFrames - 1) / measureFrames);
    for (const auto& [count, group] : groups)
        if (count == numberOfMeasures)
            dots = group;
    // Loops that need more than 16 dots end here too; with dots unset, FixedUpdate does nothing.
    if (!dots) {
        Log::Warning("No dots grouping for number of measures: [{}]", numberOfMeasures);
        return;
    }
    dots->GetGameObject().SetActive(true);
}

void DotNumbering::FixedUpdate() {
    if (!UseDots || !dots || !assistant || !assistant->Playback())
        return;
    // numberOfMeasures cancels out, which leaves the measures played so far, fractions included.
    const float measures = static_cast<float>(assistant->Playback()->CurrentFrame()) /
                           static_cast<float>(LoopingManager::FramesPerMeasure() * numberOfMeasures) *
                           static_cast<float>(numberOfMeasures);
    const auto children = dots->Children();
    // Dot i lights once more than i measures have played, so 1.5 measures light the first two.
    // FirstDotMeasures sets a further threshold that holds for every dot.
    for (size_t i = 0; i < children.size(); ++i)
        if (const Ref<Renderer> dot = children[i]->GetComponentInChildren<Renderer>())
            dot->SetSharedMaterial(measures > FirstDotMeasures && measures > static_cast<float>(i) ? DotLit : DotUnlit);
}

void PlaybackClock::Describe(TypeInfo<PlaybackClock>& type) {
    type.Field("ClockHand", &PlaybackClock::ClockHand)
        .Field("ClockTick", &PlaybackClock::ClockTick)
        .ExecuteBefore<AssistantVisuals>();
}

void PlaybackClock::Start() {
    assistant = GetComponentInParent<Assistant>();
    if (!assistant || !assistant->Playback())
        return;
    // Two ticks a measure. Doubling before the division keeps a half measure: 250 frames at 100 a
    // measure give 5, not 4.
    tickCount = 2 * assistant->Playback()->Loop().TotalLength / LoopingManager::FramesPerMeasure();
    // Starts at 1, leaving the zero angle unmarked: 4 ticks put marks at 90, 180 and 270 degrees.
    // A count of 0 or 1 makes none.
    for (int tick = 1; tick < tickCount; ++tick) {
        const Ref<GameObject> mark = Instantiate(ClockTick, {.Parent = GetTransform()});
        mark->GetTransform().SetLocalRotation(
            AngleAxis(static_cast<float>(tick) * 360.0f / static_cast<float>(tickCount), Axis::Forward));
    }
}

void PlaybackClock::FixedUpdate() {
    if (!assistant || !assistant->Playback())
        return;
    const RigInputPlayback& playback = *assistant->Playback();
    // One full turn a loop, against the positive angles of the marks; a quarter of the way
    // through, the hand is at -90 degrees.
    ClockHand->GetTransform().SetLocalRotation(AngleAxis(-360.0f * static_cast<float>(playback.CurrentFrame()) /
                                                             static_cast<float>(playback.Loop().TotalLength),
                                                         Axis::Forward));
}

void PlayerHandVisuals::Describe(TypeInfo<PlayerHandVisuals>& type) {
    type.Field("HandRenderer", &PlayerHandVisuals::HandRenderer)
        .Field("WaveEffectCenter", &PlayerHandVisuals::WaveEffectCenter);
}

void PlayerHandVisuals::Start() {
    // FixedUpdate uses the tool without a test of its own, so the component is switched off when
    // there is none.
    cloningTool = GetComponentInParent<CloningTool>();
    if (!cloningTool)
        SetEnabled(false);
}

void PlayerHandVisuals::FixedUpdate() {
    const float step = Time::DeltaTime();
    // Moves by a share of the fade time each step, so a change of recording state in mid-fade
    // turns back from the current value without a jump.
    waveProgress = std::clamp(
        waveProgress + (cloningTool->IsRecording() ? step / FadeInSeconds : -step / FadeOutSeconds), 0.0f, 1.0f);
    PropertyBlock& properties = HandRenderer->Properties();
    properties.SetFloat("_StartEffectWave", waveProgress);
    properties.SetVector("_PointerPosition", Vector4(WaveEffectCenter->Position(), 0.0f));
}

}
