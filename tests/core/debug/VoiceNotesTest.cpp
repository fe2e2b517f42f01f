/*
 * Checks the path of a voice note from sound to text file. SaveWav is tested alone, by reading its
 * header and samples back byte by byte. NoteTaker is tested in two ways: Answer hands it a
 * finished recognizer response, and SpokenSentence feeds it synthetic speech that it has to
 * recognize itself. In both cases the notes reach the file when the object is destroyed, so tests
 * destroy it before they read.
 */
#include "core/debug/NoteTaker.h"
#include "core/debug/SaveWav.h"
#include "engine/speech/SoundInput.h"
#include "engine/system/Files.h"
#include "engine/ui/TextBlock.h"
#include "support/HarnessTest.h"

#include <flite/flite.h>
#include <thread>

// Flite's main header does not declare its voices, so this one is declared here, with C linkage to
// match the library.
extern "C" cst_voice* register_cmu_us_slt(const char*);

namespace vessen {
namespace {

// Reads a little-endian number, lowest byte first, as WAV stores them: the bytes 24 01 in
// hexadecimal give 0x24 + 0x01 * 256 = 292. A size above 4 would not fit the result.
uint32_t Number(const std::vector<uint8_t>& wav, size_t offset, size_t size = 4) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(wav[offset + i]) << (8 * i);
    return value;
}

// A clip and the 16-bit values expected after the header; with trim set, these are what is left
// once silence is cut from both ends.
struct WavCase {
    std::vector<float> samples;
    int channels;
    bool trim;
    std::vector<int16_t> data;
};

TEST(SaveWavTest, WritesSixteenBitDataWithItsHeader) {
    // Samples are scaled by 32767 and cut towards zero: 0.5 gives 16383.5 and so 16383, and -0.5
    // gives -16383. A clip of nothing but silence is kept whole when trimmed. In the last case the
    // frames are (0, 0), (0, 0.5), (0.5, 0), (0, 0), and the middle two stay. Trimming value by
    // value would leave just the two 0.5s and lose their channels.
    const std::vector<WavCase> cases{
        {{0.0f, 0.5f, -0.5f, 0.0f}, 1, true, {16383, -16383}},
        {{0.0f, 0.5f, -0.5f, 0.0f}, 1, false, {0, 16383, -16383, 0}},
        {{0.0f, 0.0f, 0.0f}, 1, true, {0, 0, 0}},
        {{0.25f, -1.0f, 1.0f, 0.0f}, 2, false, {8191, -32767, 32767, 0}},
        // Past full scale holds there; a trimmed stereo clip keeps whole frames, each value in its channel.
        {{0.5f, 1.5f, -1.5f}, 1, false, {16383, 32767, -32767}},
        {{0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f}, 2, true, {0, 16383, 16383, 0}},
    };
    for (const WavCase& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.samples) + (each.trim ? " trimmed" : ""));
        uint32_t length = 0;
        const std::vector<uint8_t> wav = SaveWav::GetWav(
            {.Samples = each.samples, .Channels = each.channels, .SampleRate = 16000}, length, each.trim);
        // 44 bytes of header and two for each value. This has to stop the test on failure, because
        // the reads below index into the data by that length.
        ASSERT_EQ(length, 44 + 2 * each.data.size());
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        // The RIFF size leaves out the first 8 bytes, the tag and the size itself.
        EXPECT_EQ(Number(wav, 4), length - 8);
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Number(wav, 22, 2), static_cast<uint32_t>(each.channels));
        EXPECT_EQ(Number(wav, 28), 16000u * 2 * each.channels) << "bytes a second";
        EXPECT_EQ(Number(wav, 32, 2), 2u * each.channels) << "bytes a frame";
        // The size of the sample data alone, without the header.
        EXPECT_EQ(Number(wav, 40), 2 * each.data.size());
        for (size_t i = 0; i < each.data.size(); ++i)
            EXPECT_EQ(static_cast<int16_t>(Number(wav, 44 + 2 * i, 2)), each.data[i]);
    }
}

TEST(SaveWavTest, WrapsPcmBytesUnchanged) {
    const std::vector<uint8_t> pcm(400, 7);
    // The bytes are already samples, so they are neither scaled nor trimmed: 400 of them plus the
    // header make 444, and the size field says 8 less.
    const std::vector<uint8_t> wav = SaveWav::GetWavFromPCM16Bytes(pcm, 44100, 2);
    ASSERT_EQ(wav.size(), 444u);
    EXPECT_EQ(Number(wav, 4), 436u);
    EXPECT_EQ(Number(wav, 40), 400u);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), wav.begin() + 44));
}

/// A sentence spoken by Flite, handed over a step's worth at a time, as a microphone would.
class SpokenSentence final : public SoundInput {
public:
    explicit SpokenSentence(const std::string& text) {
        flite_init();
        cst_wave* wave = flite_text_to_wave(text.c_str(), register_cmu_us_slt(nullptr));
        // Brings the voice to the rate that Take counts in; otherwise the speech would be handed
        // over at the wrong speed.
        cst_wave_resample(wave, Rate);
        // Copied, because delete_wave frees the samples.
        samples.assign(wave->samples, wave->samples + wave->num_samples);
        delete_wave(wave);
    }

    std::string Name() const override { return "Flite"; }
    std::vector<int16_t> Take() override {
        // Must be fixed before taken moves on, or the piece returned would start where it should
        // end.
        const auto from = samples.begin() + static_cast<ptrdiff_t>(taken);
        // The last piece may be shorter, and after it every call returns an empty one.
        const size_t count = std::min<size_t>(Rate / 72, samples.size() - taken);
        taken += count;
        return {from, from + static_cast<ptrdiff_t>(count)};
    }

private:
    std::vector<int16_t> samples;
    size_t taken = 0;
};

class NoteTakerTest : public HarnessTest {
protected:
    NoteTakerTest() {
        StartHarness();
        LoadObjects(R"({"name": "Notes", "components": {"NoteTaker": {"Transcribed": "Label"}},
                        "children": [{"name": "Label", "components": {"TextBlock": {}}}]})");
        Step();
    }

    static Ref<NoteTaker> Taker() { return Find<NoteTaker>("Notes"); }
    static std::string Label() { return Find<TextBlock>("Notes/Label")->Text(); }
    static bool LabelShown() { return Find("Notes/Label")->IsActiveSelf(); }
    void Answer(std::string_view body) {
        // Starts where a recognizer's response would arrive, so these tests need no sound.
        Taker()->StartCoroutine(Taker()->ShowTranscript(std::string(body)));
        Step();
    }
};

TEST_F(NoteTakerTest, ShowsTranscriptsForThreeSecondsAndAppendsThemWhenItGoes) {
    const std::string earlier = "An earlier note\n";
    Files::Write(NoteTaker::NoteSaveLocation(), earlier);
    // An empty object means that nothing was said. It is shown but not kept as a note, which is
    // why 2 lines are written in the end and not 3.
    Answer("{}\n");
    EXPECT_EQ(Label(), "No speech found. :(");
    Answer(R"({"results": [{"alternatives": [{"transcript": "the pump sticks", "confidence": 0.9}]}]})");
    EXPECT_EQ(Label(), "Added Note: the pump sticks");
    EXPECT_TRUE(LabelShown());
    Step(3 * 72);
    EXPECT_FALSE(LabelShown());
    // A transcript without a confidence counts too.
    Answer(R"({"results": [{"alternatives": [{"transcript": "plums too dark"}]}]})");

    DestroyImmediate(Find("Notes"));
    // New notes go behind the earlier text, one to a line.
    EXPECT_EQ(Files::Read(NoteTaker::NoteSaveLocation()), earlier + "the pump sticks\nplums too dark\n");
    EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr("(Note Taking) Wrote 2 lines to [")));
}

TEST_F(NoteTakerTest, AnAnswerWithoutTranscriptIsAnErrorAndARunWithoutNotesWritesNothing) {
    // Unlike an empty object, a result list without entries is an error and adds no note.
    Answer(R"({"results": []})");
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("Did not receive valid response for speech to text.")));
    EXPECT_TRUE(Taker()->Notes().empty());
    DestroyImmediate(Find("Notes"));
    EXPECT_FALSE(std::filesystem::exists(NoteTaker::NoteSaveLocation()));
}

TEST_F(NoteTakerTest, HearsASpokenNoteAndWritesItsWords) {
    Taker()->Listen(std::make_unique<SpokenSentence>("the water pump in the garden sticks when the weather is cold"));
    EXPECT_EQ(Taker()->CurrentState(), NoteTaker::State::Listening);
    Step(5 * 72);
    Taker()->ToggleListening();
    EXPECT_EQ(Taker()->CurrentState(), NoteTaker::State::Computing);
    // The words are worked out away from the steps, in about a second.
    for (int wait = 0; wait < 3000 && Taker()->CurrentState() == NoteTaker::State::Computing; ++wait) {
        // Recognition needs real time, and the step after it lets the taker pick up the result.
        // 3000 turns of 10 ms give it at least thirty seconds before the loop gives up and the
        // check of the label fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Step();
    }
    EXPECT_THAT(Label(),
                AllOf(HasSubstr("Added Note: "), HasSubstr("water pump"), HasSubstr("garden"), HasSubstr("weather")));
    DestroyImmediate(Find("Notes"));
    EXPECT_THAT(Files::Read(NoteTaker::NoteSaveLocation()), AllOf(HasSubstr("water pump"), ::testing::EndsWith("\n")));
}
}
}
