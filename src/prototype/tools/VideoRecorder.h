#pragma once

#include "engine/scene/Component.h"
#include "engine/video/VideoEncoder.h"

#include <ctime>

namespace vessen::inline engine {
class Camera;
class RenderTexture;
}

namespace vessen::inline prototype {

/// For developers: films what the camera on its object sees into a video file, in game time. The camera draws only
/// while a recording runs.
class VideoRecorder final : public Component {
public:
    /// The size of the picture that this makes when the camera has no target of its own.
    int WidthPixels = 800;
    int HeightPixels = 600;
    int FrameRate = 25;  ///< frames a second
    VideoPreset EncodingPreset = VideoPreset::H264;
    /// "User/VideoRecordings" in the data folder when empty.
    std::string OutputDirectory;
    /// The active scene's name when empty.
    std::string OutputBaseFileName;
    bool AppendTimestamp = true;

    /// The drop that is worth a warning, once in a recording.
    static constexpr int DropsBeforeWarning = 10;

    /// What a frame does to catch up with game time.
    struct CatchUp {
        int Pushes = 0;
        /// Frame numbers used up: the pushes, and any that were skipped.
        int64_t Frames = 0;
        bool Dropped = false;
        bool operator==(const CatchUp&) const = default;
    };

    static void Describe(TypeInfo<VideoRecorder>& type);

    /// Ends a running recording first. Returns the file's path.
    Path StartRecording();
    void EndRecording();
    bool IsRecording() const { return stream != nullptr; }

    /// gap is how far, in seconds, game time is past the middle of the last frame pushed.
    static CatchUp CatchUpFor(double gap, int frameRate);
    /// The base name, then "_yyyy-MM-dd_HH-mm-ss" when asked for, then the preset's suffix.
    static std::string FileName(std::string_view baseName, const std::tm* localTime, VideoPreset preset);

    int64_t PushedFrames() const { return pushed; }
    int DroppedFrames() const { return dropped; }

private:
    void Awake() override;
    void Update() override;
    void OnDisable() override { EndRecording(); }
    void OnDestroy() override { EndRecording(); }

    /// At the end of each rendered frame, after the cameras drew.
    void CompleteFrame();

    Ref<Camera> camera;
    int64_t pushed = 0;
    int dropped = 0;
    double startTime = 0.0;
    std::unique_ptr<VideoEncoder> stream;
    /// Made for a camera without a target, and destroyed with the recording.
    Ref<RenderTexture> temporaryTarget;
    /// The frame loop's phase that completes the pushed pictures; empty while none runs.
    std::string endOfFramePhase;
};

}
