/*
 * Tests the recorder's arithmetic and file names directly, and its recordings by running the
 * engine and decoding the files with FFmpeg. The fixture sets up a camera with a recorder, a
 * keyboard and a push button, and moves a white square past the lens as game time runs. Decode
 * reduces each picture to the mean brightness of its columns, and SquareCentre turns those into a
 * position, so a test can tell whether pictures are missing, repeated or late. A recording has to
 * be ended before its file is decoded.
 */
#include "prototype/tools/VideoRecorder.h"
#include "engine/input/DeviceStates.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "kappel/controls/Buttons.h"
#include "prototype/tools/RecordingController.h"
#include "support/ProfileTest.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vessen {
namespace {

using CatchUp = VideoRecorder::CatchUp;

// Behind by 7.5 frames gives {1, 7, true}: a single push while the frame number moves on by 7. The
// rows at 1.0 and 2.0 pin the thresholds themselves, where one push becomes two and two become one
// with a skip.
TEST(VideoRecorderCatchUp, PushesOnceOrTwiceAndPastTwoFramesBehindPushesOnceAndSkips) {
    constexpr int Rate = 25;
    const struct {
        double Frames;
        CatchUp Expected;
    } cases[] = {
        {-0.01, {0, 0, false}},  // a frame early: an empty push
        {0.0, {1, 1, false}},   {0.5, {1, 1, false}}, {0.99, {1, 1, false}}, {1.0, {2, 2, false}},
        {1.99, {2, 2, false}},  {2.0, {1, 2, true}},  {2.9, {1, 2, true}},   {7.5, {1, 7, true}},
    };
    // CatchUpFor takes seconds, so the frames are divided by the rate: 7.5 frames at 25 a second
    // are 0.3 s.
    for (const auto& [frames, expected] : cases)
        EXPECT_EQ(VideoRecorder::CatchUpFor(frames / Rate, Rate), expected) << frames << " frames behind";
}

TEST(VideoRecorderNames, TheTimestampComesBeforeThePresetsSuffix) {
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 122 mean March 2022. The single digits
    // check that each part is padded to two.
    const std::tm at{.tm_sec = 3, .tm_min = 5, .tm_hour = 9, .tm_mday = 7, .tm_mon = 2, .tm_year = 122};
    EXPECT_EQ(VideoRecorder::FileName("Workshop", &at, VideoPreset::H264), "Workshop_2022-03-07_09-05-03.mp4");
    EXPECT_EQ(VideoRecorder::FileName("Clip", nullptr, VideoPreset::VP8), "Clip.webm");
}

/// What a decoder makes of a file.
struct Decoded {
    int Width = 0, Height = 0;
    // The denominator starts at 1 because av_q2d divides by it.
    AVRational Rate{0, 1};
    /// s, when the last picture shows.
    double LastTime = 0.0;
    /// The mean brightness of each column of each picture, in the order shown.
    std::vector<std::vector<float>> Columns;
};

// Reads the file packet by packet, hands those of the best video stream to the decoder and
// collects the pictures as they come out. Throws if the file cannot be opened, as when the
// recorder wrote none.
Decoded Decode(const Path& file) {
    Decoded video;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.string().c_str(), nullptr, nullptr) < 0)
        throw Error("Cannot open [{}].", file.string());
    // Reads ahead in the file to fill in what its header may leave out, such as the average frame
    // rate.
    avformat_find_stream_info(format, nullptr);
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVStream* stream = format->streams[index];
    video.Width = stream->codecpar->width;
    video.Height = stream->codecpar->height;
    video.Rate = stream->avg_frame_rate;
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_decoder(stream->codecpar->codec_id));
    // Has to come before the codec is opened: H.264 in an MP4 keeps its parameter sets in the
    // stream's parameters, not in the packets.
    avcodec_parameters_to_context(codec, stream->codecpar);
    avcodec_open2(codec, codec->codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Loops because packets and pictures do not pair up: the decoder may hold a picture back to
    // reorder it, then give out several after one packet.
    const auto receive = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            // Timestamps count units of the stream's time base: 51200 at 1/12800 s would be 4 s.
            video.LastTime = static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream->time_base);
            std::vector<float>& columns = video.Columns.emplace_back(frame->width);
            // In a planar YUV picture, plane 0 is the brightness. Rows are linesize bytes apart,
            // which may be more than the width because of padding.
            for (int y = 0; y < frame->height; ++y)
                for (int x = 0; x < frame->width; ++x)
                    columns[x] += frame->data[0][y * frame->linesize[0] + x] / static_cast<float>(frame->height);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec, packet) == 0)
            receive();
        // Runs for packets of other streams too, since av_read_frame hands over a new buffer each
        // time.
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input is over, so that it gives up the pictures it
    // still holds. Without it the last ones would be missing from the count and from LastTime.
    avcodec_send_packet(codec, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    // Closed last, because stream points into it and receive reads the time base from there.
    avformat_close_input(&format);
    return video;
}

/// The middle of the columns brighter than halfway from the darkest to the brightest: where the square is.
float SquareCentre(const std::vector<float>& columns) {
    // For columns 40, 40, 200, 200, 40 the threshold is 120, so columns 2 and 3 count and the
    // centre is 2.5. The picture needs some contrast: with equal columns none passes and 0/0 gives
    // NaN.
    const auto [darkest, brightest] = std::ranges::minmax(columns);
    float sum = 0.0f, count = 0.0f;
    for (size_t x = 0; x < columns.size(); ++x)
        if (columns[x] > (darkest + brightest) / 2) {
            sum += static_cast<float>(x);
            ++count;
        }
    return sum / count;
}

/// A camera on a recorder, which a key and a push button start and end, looking at a white square that crosses its view
/// from left to right.
class VideoRecorderTest : public ProfileTest {
protected:
    VideoRecorderTest() : ProfileTest(DisplayMode::Offscreen) {
        Graphics::SetDrawsEveryFrame(true);
        keyboard = &InputSystem::Get().AddDevice(Layouts::Keyboard, {});
        // The square starts 2 m left of the lens and 4 m ahead of it, so filming it at 1 m/s for
        // four seconds takes it to 2 m on the right, through the middle at two seconds. Without a
        // timestamp the file name is known beforehand.
        LoadObjects(R"(
            {"name": "Square", "position": [-2, 1, 4], "components": {"MeshRenderer": {
                "Mesh": {"$type": "QuadMesh", "Size": [0.6, 3]},
                "Material": {"$type": "Material", "Shader": "Unlit", "Properties": {"_BaseColor": "#FFFFFF"}}}}},
            {"name": "Lens", "position": [0, 1, 0], "components": {
                "Camera": {"Background": "#203040"},
                "VideoRecorder": {"OutputBaseFileName": "Clip", "AppendTimestamp": false},
                "RecordingController": {"Button": "/Button/Seat/Cap", "Indicator": "Light"}},
             "children": [{"name": "Light"}]},
            {"name": "Button", "template": "Assets/Kit/Controls/PushButton", "position": [0, 0, 1]})");
        Step();
        recorder = Find<VideoRecorder>("Lens");
        controller = Find<RecordingController>("Lens");
        // Set before any recording starts, so that the files land in the folder which Videos()
        // lists.
        recorder->OutputDirectory = (folder / "Videos").string();
    }

    /// Holds the key down for one step, then lets it go.
    void PressR() {
        KeyboardState keys;
        keys.Set(Key::R, true);
        keyboard->Queue(keys);
        Step();
        // The release makes the next call a fresh press, which the tests use to end what the first
        // press began.
        keyboard->Queue(KeyboardState{});
        Step();
    }

    /// Pushes the cap in past its engaging depth; its spring brings it back.
    void PushButton() {
        Transform& cap = Find("Button/Seat/Cap")->GetTransform();
        cap.SetLocalPosition(Vector3(0.0f, -0.03f, 0.0f));
        Step();
        // Waits for the cap to come back, so that the next call is a new push. A recording begun
        // by the push goes on during these steps.
        StepUntil([&] { return Find<KVRButton>("Button/Seat/Cap")->CurrentDistance < 0.005f; });
    }

    /// Moves the square on at 1 m/s, a frame at a time, for so long in game time.
    void Film(double seconds) {
        // Measured by the clock, not in steps, so it may run over by part of a step.
        const double start = Time::Now();
        while (Time::Now() - start < seconds) {
            Transform& square = Find("Square")->GetTransform();
            square.SetPosition(square.Position() + Vector3(static_cast<float>(Time::DeltaTime()), 0, 0));
            Step();
        }
    }

    std::vector<Path> Videos() const {
        // Stays empty while no folder exists, where directory_iterator would throw.
        std::vector<Path> found;
        if (std::filesystem::exists(folder / "Videos"))
            for (const auto& entry : std::filesystem::directory_iterator(folder / "Videos"))
                found.push_back(entry.path());
        return found;
    }

    InputDevice* keyboard = nullptr;
    Ref<VideoRecorder> recorder;
    Ref<RecordingController> controller;
};

TEST_F(VideoRecorderTest, FourSecondsByTheKeyDecodeAsOneHundredPicturesOfTheSquareCrossing) {
    EXPECT_FALSE(Find<Camera>("Lens")->IsEnabled()) << "the camera draws only while recording";
    EXPECT_FALSE(Find("Lens/Light")->IsActiveSelf());
    // Clears out earlier messages, so that the next take holds those of the recording.
    log.Take(LogLevel::Info);

    PressR();
    ASSERT_TRUE(recorder->IsRecording());
    EXPECT_TRUE(Find<Camera>("Lens")->IsEnabled());
    EXPECT_TRUE(Find("Lens/Light")->IsActiveSelf());
    EXPECT_THAT(log.Take(LogLevel::Info),
                Contains("Start video recording: " + (folder / "Videos" / "Clip.mp4").string()));
    Film(4.0);
    PressR();
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_FALSE(Find<Camera>("Lens")->IsEnabled());
    EXPECT_FALSE(Find<Camera>("Lens")->TargetTexture) << "the picture made for the recording goes with it";
    EXPECT_FALSE(Find("Lens/Light")->IsActiveSelf());
    EXPECT_THAT(log.Take(LogLevel::Info), Contains("End video recording"));
    EXPECT_EQ(recorder->DroppedFrames(), 0);

    const Decoded video = Decode(folder / "Videos" / "Clip.mp4");
    EXPECT_EQ(video.Width, 800);
    EXPECT_EQ(video.Height, 600);
    EXPECT_EQ(av_q2d(video.Rate), 25.0);
    // 4 s at 25 pictures a second make 100; the margin covers the steps spent on the key itself.
    EXPECT_NEAR(static_cast<double>(video.Columns.size()), 100.0, 2.0);
    EXPECT_NEAR(video.LastTime, 4.0, 0.1);
    // Stops the test here if pictures are lacking, since the indices below, size() - 10 among
    // them, rely on them.
    ASSERT_GT(video.Columns.size(), 90u);
    // The square enters at the left and leaves at the right, a little further in every picture.
    // It stands until the filming begins.
    int still = 0;
    // Starts by comparing pictures 1 and 2, leaving out the first pair, when the square may still
    // stand. A picture counts as still if the centre moves on by one column or less, as it would
    // in a repeated picture.
    for (size_t picture = 2; picture < video.Columns.size(); ++picture)
        still += SquareCentre(video.Columns[picture]) <= SquareCentre(video.Columns[picture - 1]) + 1.0f;
    EXPECT_EQ(still, 0);
    // The picture is 800 wide, so 300 and 500 lie on either side of its middle.
    EXPECT_LT(SquareCentre(video.Columns[10]), 300.0f);
    EXPECT_GT(SquareCentre(video.Columns[video.Columns.size() - 10]), 500.0f);
}

TEST_F(VideoRecorderTest, ARecordingThatFallsBehindSkipsFrameNumbersToKeepTimeAndWarnsOnTheTenthDrop) {
    // More frames a second than the 72 steps can show.
    recorder->FrameRate = 200;
    recorder->EncodingPreset = VideoPreset::VP8;
    const Path file = recorder->StartRecording();
    EXPECT_EQ(file.filename(), "Clip.webm");
    log.Take(LogLevel::Warning);
    Film(0.05);
    while (recorder->DroppedFrames() < 20) {
        const int before = recorder->DroppedFrames();
        Step();
        const size_t warnings = log.Take(LogLevel::Warning).size();
        // The warning is due in the step that takes the count to ten or past it, which also holds
        // if one step adds several drops.
        EXPECT_EQ(warnings, before < 10 && recorder->DroppedFrames() >= 10 ? 1u : 0u) << before << " drops before";
    }
    // PushedFrames has to include the skipped numbers, for it is checked against the time of the
    // last picture: 90 at 200 a second are 0.45 s.
    const double seconds = static_cast<double>(recorder->PushedFrames()) / 200.0;
    recorder->EndRecording();
    EXPECT_FALSE(Find<Camera>("Lens")->IsEnabled());

    const Decoded video = Decode(file);
    EXPECT_EQ(video.Width, 800);
    // At most 72 of each 200 frame numbers get a picture, about 36%, which is well under the half
    // allowed here.
    EXPECT_LT(static_cast<double>(video.Columns.size()), seconds * 200.0 / 2.0) << "one picture for each frame shown";
    EXPECT_NEAR(video.LastTime, seconds, 0.02);
}

TEST_F(VideoRecorderTest, TheButtonStartsARecordingAndSwitchingTheRecorderOffEndsItAndTheLight) {
    PushButton();
    ASSERT_TRUE(controller->IsRecording());
    EXPECT_TRUE(Find("Lens/Light")->IsActiveSelf());
    Film(0.2);
    // Ends the recording behind the controller's back; the step after it lets the controller
    // notice and put out its light.
    recorder->SetEnabled(false);
    Step();
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_FALSE(controller->IsRecording());
    EXPECT_FALSE(Find("Lens/Light")->IsActiveSelf());
    ASSERT_EQ(Videos().size(), 1u);
    // 0.2 s of film is about five pictures, and the steps in which the button springs back add
    // more.
    EXPECT_GT(Decode(Videos()[0]).Columns.size(), 5u);

    recorder->SetEnabled(true);
    // One push has to start a recording, which also shows that enabling the recorder did not start
    // one by itself: the push would then have ended it.
    PushButton();
    EXPECT_TRUE(recorder->IsRecording());
    PushButton();
    EXPECT_FALSE(recorder->IsRecording());
}

TEST_F(VideoRecorderTest, AFilmStillRunningWhenTheGameEndsIsFinished) {
    const Path file = recorder->StartRecording();
    Film(0.4);
    // Destroys the engine in mid-recording. An MP4 cannot be opened until its index is written at
    // the end, so decoding it proves that the shutdown finished the file. The objects are gone
    // after this; only the path is still used.
    engine.reset();
    EXPECT_THAT(log.Take(LogLevel::Error), IsEmpty());
    EXPECT_NEAR(static_cast<double>(Decode(file).Columns.size()), 10.0, 1.0);
}

}
}
