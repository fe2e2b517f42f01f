#pragma once

#include "engine/reflect/Enum.h"
#include "engine/reflect/Ref.h"
#include "engine/render/Image.h"
#include "engine/system/Files.h"

#include <memory>

namespace vessen::inline engine {

class RenderTexture;

/// How a video is compressed, and so what kind of file it makes.
enum class VideoPreset {
    H264,  ///< in an MP4 file
    VP8    ///< in a WebM file
};
VESSEN_ENUM(VideoPreset, H264, VP8);

/// ".mp4", ".webm".
std::string_view FileSuffixOf(VideoPreset preset);

/// Writes a video file, one picture per frame number at a fixed rate. Pictures are pushed while a frame is made and
/// encoded once it is drawn, when CompletePushedFrames reads the pushed targets back from the GPU.
class VideoEncoder {
public:
    /// Throws when the file cannot be written or the size does not suit the preset.
    VideoEncoder(const Path& file, int width, int height, int frameRate, VideoPreset preset);
    VideoEncoder(const VideoEncoder&) = delete;
    /// Closes it.
    ~VideoEncoder();

    /// Takes the target's picture, as it is at the end of this frame, for the next frame number.
    void Push(Ref<RenderTexture> target);
    /// A picture read back already. Another size is scaled to the video's.
    void Push(Image picture);
    /// Leaves frame numbers out, so that what follows keeps its time.
    void Skip(int frames);
    /// Encodes what was pushed. Needs the GPU for pushed targets.
    void CompletePushedFrames();
    /// Completes what was pushed, as far as it can, and finishes the file. Nothing can be pushed after.
    void Close();

    bool IsOpen() const;
    const Path& File() const { return file; }
    /// Frame numbers used up, skipped ones included.
    int64_t FrameCount() const { return nextFrame; }

private:
    struct Codec;
    struct Pending {
        Ref<RenderTexture> Target;
        Image Picture;
        int64_t Frame = 0;
    };

    void Encode(const Image& picture, int64_t frame);
    void Drain(bool flushing);

    Path file;
    std::unique_ptr<Codec> codec;
    std::vector<Pending> pending;
    int64_t nextFrame = 0;
};

}
