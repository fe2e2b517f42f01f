#pragma once

#include "core/clock/LoopTiming.h"
#include "core/input/GlobalInputs.h"
#include "utilities/scene/TransformStruct.h"

namespace vessen::inline core {

class RigInputState;

struct PlaybackOptions {
    ClockType Clock = ClockType::Global;
    int MinLoopMeasures = 0;
    /// Replayed as in a mirror, each hand playing the other's part.
    bool Mirrored = false;
    /// Past the end of the recording its last frame is held; otherwise the devices are absent there.
    bool ClampInputFrames = false;
};

/// What a rig's devices did, frame by frame.
class IRigInputRecording {
public:
    /// The rig's pose when it began.
    TransformStruct StartingTransform;
    float HeightOffset = 0.0f;  ///< m
    /// Of the loop clock.
    int StartingFrame = 0;
    GlobalInputs Globals;
    bool IsAuthored = false;

    virtual ~IRigInputRecording() = default;
    static void Describe(TypeInfo<IRigInputRecording>&) {}

    virtual int RecordedFrameCount() const = 0;
    /// Throws ContentError when it could not be played, as when a device's layout does not hold together.
    virtual void Check() const = 0;
    /// An input state that replays it in a loop.
    virtual std::unique_ptr<RigInputState> CreateInputState(const PlaybackOptions& options) const = 0;

protected:
    /// The members that every kind stores, after its devices' recordings.
    template <class Recording>
    static void DescribeShared(TypeInfo<Recording>& type) {
        type.Field("StartingTransform", &Recording::StartingTransform)
            .Field("HeightOffset", &Recording::HeightOffset)
            .Field("StartingFrame", &Recording::StartingFrame)
            .Field("RecordedFrameCount", &Recording::storedFrameCount)
            .Field("Globals", &Recording::Globals)
            .Field("IsAuthored", &Recording::IsAuthored);
    }

    /// For whoever reads the file; the frames themselves decide.
    int storedFrameCount = 0;

    friend class RigInputRecorder;
};

/// Stores a rig's devices, one frame for each call.
class RigInputRecorder {
public:
    virtual ~RigInputRecorder() = default;

    virtual void SaveNewInputFrame() = 0;
    virtual void StopRecording() {}
    /// It shares its frames with this recorder.
    std::shared_ptr<IRigInputRecording> GetRecording() const;

protected:
    RigInputRecorder(ClockType clock, const TransformStruct& initialTransform);

    /// A recording of the right kind, with its devices' frames and the run's Globals.
    virtual std::shared_ptr<IRigInputRecording> NewRecording() const = 0;

private:
    TransformStruct startTransform;
    int startFrame;
};

/// Where in its loop a replay is. Frame 0 falls on the clock frame that the recording began at, plus whole loops.
class RigInputPlayback {
public:
    RigInputPlayback(const IRigInputRecording& recording, const PlaybackOptions& options);

    const PaddedLoopTiming& Loop() const { return loop; }
    int CurrentFrame() const { return currentFrame; }
    /// 0 to 1 through the whole loop.
    float CurrentLoopProgress() const { return static_cast<float>(loopFrame) / static_cast<float>(loop.TotalLength); }
    /// 0 to 1 through the padding; negative before it, and minus infinity when there is none.
    float CurrentPaddingProgress() const;
    void UpdateCurrentFrame();

private:
    PaddedLoopTiming loop;
    ClockType clock;
    bool clamp;
    int loopFrame = 0;
    int currentFrame = 0;
};

}
