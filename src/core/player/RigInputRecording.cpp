/*
 * Stamps recordings with their start and maps the running clock onto a frame of a replay's loop. A
 * recorder notes pose and clock frame when it is built and adds them to each recording it hands
 * out. Playback fits the recorded span into a loop, which may end in padding, and needs
 * UpdateCurrentFrame before its frame is read.
 */
#include "core/player/RigInputRecording.h"

#include "core/clock/LoopingManager.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline core {

RigInputRecorder::RigInputRecorder(ClockType clock, const TransformStruct& initialTransform)
    : startTransform(initialTransform), startFrame(LoopingManager::CurrentFrame(clock)) {}

std::shared_ptr<IRigInputRecording> RigInputRecorder::GetRecording() const {
    std::shared_ptr<IRigInputRecording> recording = NewRecording();
    recording->StartingTransform = startTransform;
    recording->StartingFrame = startFrame;
    // Counted at this call, from the frames that NewRecording has just supplied.
    recording->storedFrameCount = recording->RecordedFrameCount();
    return recording;
}

RigInputPlayback::RigInputPlayback(const IRigInputRecording& recording, const PlaybackOptions& options)
    : loop(LoopingManager::Instance().LoopForSpan(recording.StartingFrame, recording.RecordedFrameCount(),
                                                  options.MinLoopMeasures)),
      clock(options.Clock), clamp(options.ClampInputFrames) {
    const int measure = LoopingManager::FramesPerMeasure();
    Log::Info(
        "Created new clone playback of length: {} / {} ; Measures: {} ; Recorded length: {} ; Phase Offset: {} ; Clock: {} ",
        loop.TotalLength, measure, loop.TotalLength / measure, loop.RecordedLength, loop.PlayOffset, EnumName(clock));
}

float RigInputPlayback::CurrentPaddingProgress() const {
    // Without padding the division below would be by zero.
    if (loop.PaddingLength() == 0)
        return -Infinity;
    return static_cast<float>(loopFrame - loop.RecordedLength) / static_cast<float>(loop.PaddingLength());
}

void RigInputPlayback::UpdateCurrentFrame() {
    // With a PlayOffset of 30 and a TotalLength of 100, clock frame 210 gives loop frame 80. If 70
    // frames were recorded, clamping holds frame 69; without it 80 is passed on, which lies past
    // the recording.
    loopFrame = NumUtils::Mod(LoopingManager::CurrentFrame(clock) - loop.PlayOffset, loop.TotalLength);
    currentFrame = clamp ? std::min(loopFrame, loop.RecordedLength - 1) : loopFrame;
}

}
