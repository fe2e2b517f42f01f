/*
 * Compresses pictures with FFmpeg and writes them to a video file. Push only queues a picture
 * under a frame number; CompletePushedFrames reads and encodes the queue, and Encode hands each
 * finished packet to the file through Drain. Close runs the queue a last time, flushes the encoder
 * and writes the trailer, after which the null codec marks the video as closed.
 */
#include "engine/video/VideoEncoder.h"

#include "engine/render/Graphics.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace vessen::inline engine {

namespace {

struct PresetInfo {
    std::string_view Suffix, Muxer, Encoder;
    /// Passed to the encoder as it opens.
    std::vector<std::pair<const char*, const char*>> Options;
};

// Any preset other than VP8 gets the H.264 settings. The entries are static, so the returned
// reference stays valid.
const PresetInfo& InfoOf(VideoPreset preset) {
    static const PresetInfo h264{".mp4", "mp4", "libx264", {{"preset", "veryfast"}, {"crf", "20"}}};
    static const PresetInfo vp8{
        ".webm", "webm", "libvpx", {{"deadline", "realtime"}, {"cpu-used", "8"}, {"crf", "10"}}};
    return preset == VideoPreset::VP8 ? vp8 : h264;
}

std::string Describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// Throws with the library's reason unless the call succeeded.
int Check(int code, std::string_view what, const Path& file) {
    if (code < 0)
        throw Error("Cannot {} the video [{}]: {}.", what, file.string(), Describe(code));
    return code;
}

}

std::string_view FileSuffixOf(VideoPreset preset) {
    return InfoOf(preset).Suffix;
}

/// The library's state for one file. Released in reverse order of making.
struct VideoEncoder::Codec {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Context = nullptr;
    AVStream* Stream = nullptr;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;
    SwsContext* Scaler = nullptr;

    // Also runs on a half-built codec when the constructor throws: the free functions accept null.
    // The stream has no call of its own because the format context owns it.
    ~Codec() {
        sws_freeContext(Scaler);
        av_packet_free(&Packet);
        av_frame_free(&Frame);
        avcodec_free_context(&Context);
        if (Format) {
            // Freeing the format context does not close its file, so that comes first.
            if (Format->pb)
                avio_closep(&Format->pb);
            avformat_free_context(Format);
        }
    }
};

// The order matters: the encoder is opened before its parameters are copied to the stream, and the
// stream exists before the header is written. If a step throws, the destructor does not run, but
// the codec member is still released, without a trailer.
VideoEncoder::VideoEncoder(const Path& path, int width, int height, int frameRate, VideoPreset preset)
    : file(path), codec(std::make_unique<Codec>()) {
    const PresetInfo& info = InfoOf(preset);
    if (width <= 0 || height <= 0 || frameRate <= 0)
        throw Error("Cannot record the video [{}] at {} x {} pixels and {} frames a second.", file.string(), width,
                    height, frameRate);
    // The encoders' progress notes would fill the console.
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* encoder = avcodec_find_encoder_by_name(std::string(info.Encoder).c_str());
    if (!encoder)
        throw Error("Cannot record the video [{}]: this build has no {} encoder.", file.string(), info.Encoder);

    const std::string name = file.string();
    Check(avformat_alloc_output_context2(&codec->Format, nullptr, std::string(info.Muxer).c_str(), name.c_str()),
          "make", file);
    codec->Context = avcodec_alloc_context3(encoder);
    AVCodecContext& context = *codec->Context;
    context.width = width;
    context.height = height;
    // One tick is one frame, so a frame number serves directly as a timestamp.
    context.time_base = AVRational{1, frameRate};
    context.framerate = AVRational{frameRate, 1};
    // Colour is stored at half the resolution both ways in this format. libx264 refuses odd sizes
    // with it, which surfaces when the encoder is opened.
    context.pix_fmt = AV_PIX_FMT_YUV420P;
    // At most two seconds between key frames, which bounds how far a player must decode after a
    // seek: 60 frames at 30 a second.
    context.gop_size = frameRate * 2;
    context.thread_count = 2;
    // Some containers, MP4 among them, want the codec's headers once for the whole file rather
    // than in the stream. The flag must be set before the encoder opens.
    if (codec->Format->oformat->flags & AVFMT_GLOBALHEADER)
        context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    for (const auto& [key, value] : info.Options)
        av_dict_set(&options, key, value, 0);
    const int opened = avcodec_open2(&context, encoder, &options);
    // Freed before the result is checked, as Check may throw.
    av_dict_free(&options);
    Check(opened, "encode", file);

    codec->Stream = avformat_new_stream(codec->Format, nullptr);
    if (!codec->Stream)
        throw Error("Cannot make the stream of the video [{}].", file.string());
    codec->Stream->time_base = context.time_base;
    codec->Stream->avg_frame_rate = context.framerate;
    Check(avcodec_parameters_from_context(codec->Stream->codecpar, &context), "describe", file);
    Check(avio_open(&codec->Format->pb, name.c_str(), AVIO_FLAG_WRITE), "open", file);
    Check(avformat_write_header(codec->Format, nullptr), "begin", file);

    codec->Frame = av_frame_alloc();
    codec->Packet = av_packet_alloc();
    codec->Frame->format = context.pix_fmt;
    codec->Frame->width = width;
    codec->Frame->height = height;
    Check(av_frame_get_buffer(codec->Frame, 0), "make the pictures of", file);
}

VideoEncoder::~VideoEncoder() {
    // An exception leaving a destructor would end the program, so a failure to finish the file is
    // logged instead.
    try {
        Close();
    } catch (const std::exception& failure) {
        Log::Error("{}", failure.what());
    }
}

bool VideoEncoder::IsOpen() const {
    return codec != nullptr;
}

void VideoEncoder::Push(Ref<RenderTexture> target) {
    if (!codec)
        throw Error("The video [{}] is closed.", file.string());
    // Only the reference is queued; the pixels are read in CompletePushedFrames. The number is
    // taken now, so pictures keep the order of their pushes.
    pending.push_back({std::move(target), {}, nextFrame++});
}

void VideoEncoder::Push(Image picture) {
    if (!codec)
        throw Error("The video [{}] is closed.", file.string());
    pending.push_back({{}, std::move(picture), nextFrame++});
}

void VideoEncoder::Skip(int frames) {
    // After a push as frame 0, Skip(3) makes the next push frame 4, and the first picture stays up
    // through the gap. Negative counts are ignored.
    nextFrame += std::max(frames, 0);
}

void VideoEncoder::CompletePushedFrames() {
    // A target pushed twice in a frame shows the same picture both times, so it is read once.
    std::vector<std::pair<ObjectId, Image>> read;
    // The queue is emptied before any work, so if a picture throws, it and those after it are
    // dropped rather than tried again at the next call.
    std::vector<Pending> work = std::exchange(pending, {});
    for (Pending& frame : work) {
        if (!frame.Target) {
            // An empty picture is left out but has still used up its frame number.
            if (frame.Picture.Width > 0)
                Encode(frame.Picture, frame.Frame);
            continue;
        }
        auto found = std::ranges::find(read, frame.Target.Id(), &std::pair<ObjectId, Image>::first);
        if (found == read.end())
            found = read.emplace(read.end(), frame.Target.Id(), Graphics::Read(*frame.Target));
        Encode(found->second, frame.Frame);
    }
}

void VideoEncoder::Encode(const Image& picture, int64_t frame) {
    AVCodecContext& context = *codec->Context;
    // The scaler is kept while the picture size stays the same and replaced when it changes. It
    // also converts RGB to the encoder's format, so it is needed even at equal sizes.
    codec->Scaler = sws_getCachedContext(codec->Scaler, picture.Width, picture.Height, AV_PIX_FMT_RGB24, context.width,
                                         context.height, context.pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!codec->Scaler)
        throw Error("Cannot scale a picture of {} x {} pixels into the video [{}].", picture.Width, picture.Height,
                    file.string());
    // The encoder may still hold the buffer of the last picture; this gives the frame a fresh one
    // in that case instead of overwriting it.
    Check(av_frame_make_writable(codec->Frame), "write a picture into", file);
    const uint8_t* rows[] = {picture.Pixels.data()};
    const int strides[] = {picture.Width * Image::Channels};
    sws_scale(codec->Scaler, rows, strides, 0, picture.Height, codec->Frame->data, codec->Frame->linesize);
    codec->Frame->pts = frame;
    Check(avcodec_send_frame(&context, codec->Frame), "encode a picture of", file);
    // Taking out all ready packets after each picture keeps the encoder able to accept the next.
    Drain(false);
}

void VideoEncoder::Drain(bool flushing) {
    while (true) {
        const int received = avcodec_receive_packet(codec->Context, codec->Packet);
        // EAGAIN means the encoder wants more pictures first, which is normal as it may hold some
        // back; EOF comes once a flush is done.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        Check(received, "encode", file);
        // Writing the header may have changed the stream's time base. With one of 1/1000, frame 3
        // at 30 a second moves from 3 to 100.
        av_packet_rescale_ts(codec->Packet, codec->Context->time_base, codec->Stream->time_base);
        codec->Packet->stream_index = codec->Stream->index;
        const int written = av_interleaved_write_frame(codec->Format, codec->Packet);
        av_packet_unref(codec->Packet);
        Check(written, flushing ? "finish" : "write", file);
    }
}

void VideoEncoder::Close() {
    if (!codec)
        return;
    // Released whatever fails, so that a broken file is not written to again.
    struct Release {
        std::unique_ptr<Codec>& Held;
        ~Release() { Held.reset(); }
    } release{codec};
    try {
        CompletePushedFrames();
    } catch (const Error& failure) {
        // The pictures already written still make a whole file.
        Log::Error("The last pictures of the video [{}] were lost: {}", file.string(), failure.what());
    }
    // A null frame tells the encoder that no more will come, so that Drain(true) gets the pictures
    // it held back. The trailer has to follow the last packet.
    Check(avcodec_send_frame(codec->Context, nullptr), "finish", file);
    Drain(true);
    Check(av_write_trailer(codec->Format), "finish", file);
}

}
