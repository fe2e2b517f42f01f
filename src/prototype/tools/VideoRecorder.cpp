/*
 * Films a camera into a video file whose frames keep pace with game time, whatever the rate of
 * drawing. StartRecording switches the camera on, gives it a target if it has none, opens the
 * encoder and adds a phase to the frame loop. From then on Update works out how many video frames
 * are due and pushes the camera's target for them, and CompleteFrame finishes these after
 * DrawFrame. Every way of stopping goes through EndRecording, which undoes all of that and may be
 * called when nothing runs.
 */
#include "prototype/tools/VideoRecorder.h"

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Engine.h"
#include "engine/system/Time.h"

#include <cmath>
#include <fmt/chrono.h>

namespace vessen::inline prototype {

VESSEN_REGISTER(VideoRecorder);

void VideoRecorder::Describe(TypeInfo<VideoRecorder>& type) {
    type.Field("WidthPixels", &VideoRecorder::WidthPixels)
        .Field("HeightPixels", &VideoRecorder::HeightPixels)
        .Field("FrameRate", &VideoRecorder::FrameRate)
        .Field("EncodingPreset", &VideoRecorder::EncodingPreset)
        .Field("OutputDirectory", &VideoRecorder::OutputDirectory)
        .Field("OutputBaseFileName", &VideoRecorder::OutputBaseFileName)
        .Field("AppendTimestamp", &VideoRecorder::AppendTimestamp);
}

// Turns the lag into whole video frames. At 25 frames a second, a gap of 0.03 s is 0.75 frames and
// pushes one picture, 0.06 s is 1.5 and pushes the same picture twice, and 0.15 s is 3.75, which
// uses up 3 frame numbers with a single push and counts as a drop. A negative gap means that the
// next frame is not due yet.
VideoRecorder::CatchUp VideoRecorder::CatchUpFor(double gap, int frameRate) {
    const double frames = gap * frameRate;
    if (frames < 0.0)
        return {};
    if (frames < 1.0)
        return {1, 1, false};
    if (frames < 2.0)
        return {2, 2, false};
    return {1, static_cast<int64_t>(std::floor(frames)), true};
}

std::string VideoRecorder::FileName(std::string_view baseName, const std::tm* localTime, VideoPreset preset) {
    std::string name(baseName);
    if (localTime)
        name += fmt::format("_{:%Y-%m-%d_%H-%M-%S}", *localTime);
    return name + std::string(FileSuffixOf(preset));
}

void VideoRecorder::Awake() {
    camera = GetComponent<Camera>();
    if (camera)
        camera->SetEnabled(false);
}

Path VideoRecorder::StartRecording() {
    // Closes the old file and gives back its temporary target before the camera is set up again.
    EndRecording();
    if (!camera)
        throw Error("{} needs a camera on its object.", ToString());
    camera->SetEnabled(true);
    if (!camera->TargetTexture) {
        temporaryTarget = Assets::Create<RenderTexture>();
        temporaryTarget->Resize(WidthPixels, HeightPixels);
        camera->TargetTexture = temporaryTarget;
    }

    const Path folder = OutputDirectory.empty() ? Engine::Current().Config().DataFolder / "User" / "VideoRecordings"
                                                : Path(OutputDirectory);
    std::filesystem::create_directories(folder);
    const Ref<Scene> scene = Scenes::Active();
    const std::string base = !OutputBaseFileName.empty() ? OutputBaseFileName : scene ? scene->Name() : "Video";
    const std::tm now = fmt::localtime(std::time(nullptr));
    const Path path = folder / FileName(base, AppendTimestamp ? &now : nullptr, EncodingPreset);

    try {
        stream = std::make_unique<VideoEncoder>(path, WidthPixels, HeightPixels, FrameRate, EncodingPreset);
    } catch (...) {
        // No stream or phase exists yet at this point, so this only switches the camera off and
        // removes the temporary target.
        EndRecording();
        throw;
    }
    pushed = 0;
    dropped = 0;
    startTime = Time::Now();
    // Named for this recording alone, since several recorders may run.
    endOfFramePhase = fmt::format("CompleteVideoFrames {}", path.string());
    Engine::Current().Loop().InsertAfter(Phase::DrawFrame, endOfFramePhase, [self = Ref<VideoRecorder>(this)] {
        if (self)
            self->CompleteFrame();
    });
    return path;
}

void VideoRecorder::Update() {
    if (!stream)
        return;
    // The half frame makes each push fall due half a frame early. At 25 frames a second the first
    // is due at once, with a gap of 0.02 s, the second 0.02 s after the start and the third at
    // 0.06 s.
    const double gap = Time::Now() - (startTime + (static_cast<double>(pushed) - 0.5) / FrameRate);
    const CatchUp step = CatchUpFor(gap, FrameRate);
    // Counts the updates that dropped something, not the frames lost. Testing for equality gives
    // one warning in a recording.
    if (step.Dropped && ++dropped == DropsBeforeWarning)
        Log::Warning("Significant frame dropping was detected. This may introduce time instability into output video. "
                     "Decreasing the recording frame rate is recommended.");
    // Skipped frame numbers go before the picture, which shows the latest of them.
    stream->Skip(static_cast<int>(step.Frames - step.Pushes));
    for (int push = 0; push < step.Pushes; ++push)
        stream->Push(camera->TargetTexture);
    pushed += step.Frames;
}

void VideoRecorder::CompleteFrame() {
    if (!stream)
        return;
    try {
        stream->CompletePushedFrames();
    } catch (const std::exception& failure) {
        // Once, not in every frame after.
        Log::Error("{}: the recording ended: {}", ToString(), failure.what());
        EndRecording();
    }
}

void VideoRecorder::EndRecording() {
    // Taken out first, so that IsRecording is false from here on and a second call finds nothing
    // to close.
    std::unique_ptr<VideoEncoder> closing = std::move(stream);
    if (!endOfFramePhase.empty())
        Engine::Current().Loop().Remove(std::exchange(endOfFramePhase, {}));
    try {
        if (closing)
            closing->Close();
    } catch (const std::exception& failure) {
        // Logged and not thrown on, so that the camera and the target are still put back below.
        Log::Error("{}: the video was not finished: {}", ToString(), failure.what());
    }
    closing.reset();
    if (camera)
        camera->SetEnabled(false);
    if (temporaryTarget) {
        // A target that someone else has given the camera meanwhile is left in place.
        if (camera && camera->TargetTexture == temporaryTarget)
            camera->TargetTexture = nullptr;
        DestroyImmediate(temporaryTarget);
        temporaryTarget = nullptr;
    }
}

}
