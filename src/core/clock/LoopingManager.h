#pragma once

#include "core/clock/LoopTiming.h"
#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline core {

/// The musical clock that everything repeats to: one frame for each fixed step, saved with the profile.
class LoopingManager final : public SavableBehaviour {
public:
    static constexpr float MeasureLengthSeconds = 2.0f;
    static constexpr int BeatsPerMeasure = 4;
    static constexpr float BeatLengthSeconds = MeasureLengthSeconds / BeatsPerMeasure;

    /// A clock counts no further than this: at 90 steps a second, over four months of play.
    static constexpr int MostFrames = std::numeric_limits<int>::max() / 2;

    /// Takes a clock's saved frame under "CurrentFrame" when it lies from 0 to MostFrames, where the clock can run on
    /// without overflowing; otherwise logs the error and leaves the frame as it is.
    static void RestoreFrame(SaveState& state, int& frame);
    /// Throws unless exactly one is loaded.
    static LoopingManager& Instance();
    static int FramesPerMeasure() { return FramesPerBeat() * BeatsPerMeasure; }
    static int FramesPerBeat() { return Instance().beatLengthFrames; }
    static int FramesPerMeasureAtFPS(float fps) { return FramesPerBeatAtFPS(fps) * BeatsPerMeasure; }

    /// Throws for the room's clock when no room is loaded.
    static int CurrentFrame(ClockType type);
    static int CurrentFrame(const GameObject& object) { return CurrentFrame(ClockForObject(object)); }
    /// The global clock for an object in its scene, else the room's.
    static ClockType ClockForObject(const GameObject& object);
    /// The shortest power-of-two number of measures that holds the frames, in frames.
    static int LoopLengthForFrames(int frameCount, int framesPerMeasure, int minimumMeasures);

    int GetMeasureFrame() const;
    /// 0 on a measure's first frame, 1 on its last.
    float GetMeasureProgress() const;
    int GetFrameFromMeasurePercentage(float progress) const;
    /// Negative while the clock is below the phase.
    int ProgressWithinPeriod(int periodFrames, int phaseFrames) const;
    int LoopLength(int frameCount, int minimumMeasures) const;
    PaddedLoopTiming LoopForSpan(int startFrame, int frameCount, int minimumMeasures) const;

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    static int FramesPerBeatAtFPS(float fps) { return RoundToInt(fps * BeatLengthSeconds); }

    void Awake() override;

    int currentFrame = 0;
    int beatLengthFrames = 0;
};

}
