/*
 * Renders the real mix through the loopback device and judges it by loudness, peak and the
 * difference between two recordings. Time advances in steps of a tenth of a second, and after each
 * step exactly that much sound is rendered, so game time and sound stay together. Most tests play
 * an instance from a chosen timeline position for some seconds, stop it, and compare the result
 * with another hearing of the same passage.
 */
#include "core/audio/FmodAudio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

constexpr std::string_view RoomMusic = FmodEvents::Music_Act1_Gameplay_V4c_Gameplay_V4c;
constexpr ParameterId Size = FmodParameters::Music_Act1_Gameplay_V4c_Gameplay_V4c_Size;

/// Pairs of left and right.
struct Heard {
    std::vector<float> Samples;

    // Takes every stride-th sample and divides by the number taken: with 8 samples and a stride of
    // 2, the sum of 4 squares is multiplied by 2 and divided by 8. There must be at least one
    // sample, or this becomes 0/0.
    float Rms(size_t first = 0, size_t stride = 1) const {
        double sum = 0;
        for (size_t i = first; i < Samples.size(); i += stride)
            sum += Samples[i] * Samples[i];
        return static_cast<float>(std::sqrt(sum * stride / Samples.size()));
    }
    float Left() const { return Rms(0, 2); }
    float Right() const { return Rms(1, 2); }
    float Peak() const {
        const auto [low, high] = std::ranges::minmax(Samples);
        return std::max(-low, high);
    }
    /// The RMS of what is left when the other, from so many seconds in, is taken away.
    float Unlike(const Heard& other, double from = 0) const {
        Heard rest = *this;
        // The offset is rounded to whole pairs before it is doubled, so left is always compared
        // with left. The other recording must reach at least as far as the offset plus this one's
        // length, or at() throws.
        for (size_t i = 0; i < Samples.size(); ++i)
            rest.Samples[i] -= other.Samples.at(i + 2 * std::llround(from * Mixer::Rate));
        return rest.Rms();
    }
};

/// Listens to the real mix, through the loopback device.
class MixTest : public EngineTest {
protected:
    static constexpr float StepLength = 0.1f;

    MixTest() : EngineTest(DisplayMode::None, SoundMode::Loopback) { Time::SetFixedDeltaTime(StepLength); }

    Heard Listen(float seconds) {
        Heard heard;
        // The 10 goes with a StepLength of 0.1; the two must change together, or sound and game
        // time drift apart.
        constexpr size_t StepSamples = 2 * Mixer::Rate / 10;
        for (int steps = RoundToInt(seconds / StepLength); steps > 0; --steps) {
            Step();
            heard.Samples.resize(heard.Samples.size() + StepSamples);
            Service<AudioSystem>().Render(std::span(heard.Samples).last(StepSamples));
        }
        return heard;
    }

    /// So many seconds of an instance, from a timeline position.
    Heard Hear(EventInstance instance, float seconds, int milliseconds = 0) {
        instance.SetTimelinePosition(milliseconds);
        instance.Start();
        Heard heard = Listen(seconds);
        instance.Stop(StopMode::Immediate);
        // Renders one more step after the stop and throws it away, so that no remainder leaks into
        // the next hearing.
        Listen(StepLength);
        return heard;
    }

    static EventInstance Make(std::string_view path, FmodAudio::Position position = {}) {
        return FmodAudio::CreateEventUnsafe(path, position);
    }
};

TEST_F(MixTest, EveryEventButTheSilencesIsAudibleAndNoneClips) {
    int events = 0, snapshots = 0;
    const Value bank = Assets::ReadJson("Assets/Audio/Bank.json");
    for (const Value& entry : bank.At("Events").AsList()) {
        const EventDescription& event = Service<SoundBank>().Get(entry.At("Path").AsText());
        SCOPED_TRACE(event.Path);
        const bool isSnapshot = event.Path.starts_with("snapshot:/");
        // Counting comes before the skip, so voice events and snapshots are part of the totals
        // although they are not played.
        ++(isSnapshot ? snapshots : events);
        if (isSnapshot || event.Path.starts_with("event:/VO/"))
            continue;

        // Close to one ear, with all layers in.
        const EventInstance instance = Make(event.Path, Vector3(1, 0, 0));
        for (const SoundParameter& parameter : event.Parameters)
            instance.SetParameter(parameter.Id, 3);
        // Very short events still get two steps, and loops or long pieces are cut at 8 seconds.
        const float peak = Hear(instance, Clamp(static_cast<float>(event.Length), 0.2f, 8.0f)).Peak();
        if (event.Path == FmodEvents::Utilities_Silence || event.Path == FmodEvents::Music_AmbientSilence)
            EXPECT_LT(peak, 1e-4f);
        else
            EXPECT_THAT(peak, AllOf(::testing::Gt(0.015f), ::testing::Lt(1.0f)));
    }
    EXPECT_EQ(events, 280);
    EXPECT_EQ(snapshots, 3);
}

TEST_F(MixTest, ASourceIsHeardFromItsSideOfTheHeadAndFadesWithDistance) {
    LoadObjects(R"({"name": "Head", "components": {"AudioListener": {}}}, {"name": "Spout"})");
    Transform& spout = Find("Spout")->GetTransform();
    const EventInstance water = Make(FmodEvents::Platforms_FuelBeast_WaterSpout);
    water.AttachTo(spout);
    spout.SetPosition({-3, 0, 0});
    const Heard left = Hear(water, 1);
    EXPECT_GT(left.Left(), 1.5f * left.Right());

    Find("Head")->GetTransform().LookAt({0, 0, -1});
    const Heard turned = Hear(water, 1);
    EXPECT_GT(turned.Right(), 1.5f * turned.Left());

    // Compared with the hearing at distance 3 and the same turn of the head, so only distance
    // differs: at 12 about half the loudness is left. A range that ends at 10 then silences the
    // source altogether.
    spout.SetPosition({-12, 0, 0});
    EXPECT_NEAR(Hear(water, 1).Rms() / turned.Rms(), 0.5f, 0.05f);
    water.SetDistanceRange(1, 10);
    EXPECT_LT(Hear(water, 1).Peak(), 1e-4f);
}

TEST_F(MixTest, BusesScaleTheirOwnSoundsAndDialogueDucksTheMusic) {
    const EventInstance music = Make(RoomMusic);
    const float full = Hear(music, 3).Rms();
    for (const auto& [path, factor] : {std::pair{"bus:/", 0.5f}, {"bus:/Music", 0.5f}, {"bus:/SFX", 1.0f}}) {
        AudioBus(path).SetVolume(0.5f);
        // Each hearing covers the same first 3 seconds, which makes the ratio the effect of the
        // bus alone. The SFX bus must leave music at 1.0. The volume is put back afterwards, or
        // the factors would multiply from one pass to the next.
        EXPECT_NEAR(Hear(music, 3).Rms() / full, factor, 0.005f) << path;
        AudioBus(path).SetVolume(1);
    }
    EXPECT_FALSE(AudioBus("bus:/Other").IsValid());

    const EventInstance snapshot = Make(FmodEvents::Snapshot_DialoguePlaying);
    snapshot.Start();
    Listen(1);
    EXPECT_NEAR(Hear(music, 3).Rms() / full, 0.35f, 0.01f);
    snapshot.Stop();
    Listen(2);
    EXPECT_NEAR(Hear(music, 3).Rms() / full, 1, 0.005f);
}

TEST_F(MixTest, ALargerSizeAddsLayersAndSolosWrap) {
    const EventInstance music = Make(RoomMusic);
    float smaller = 0;
    for (const float size : {0.0f, 0.1f, 0.3f, 0.6f, 1.0f}) {
        music.SetParameter(Size, size);
        const float loudness = Hear(music, 4).Rms();
        EXPECT_GT(loudness, smaller * 1.02f) << size;
        smaller = loudness;
    }

    const Heard plain = Hear(music, 4);
    // The plain hearing is taken before Solo is first set. Solos 0 and 1 must differ from each
    // other, and 2 must sound like 0 again, so the number wraps after two.
    const auto solo = [&](float number) {
        music.SetParameter("Solo", number, true);
        return Hear(music, 4);
    };
    const Heard first = solo(0);
    EXPECT_GT(first.Unlike(plain), 0.005f);
    EXPECT_GT(first.Unlike(solo(1)), 0.005f);
    EXPECT_LT(first.Unlike(solo(2)), 1e-4f);
}

TEST_F(MixTest, SeekingResumesAtTheRightSampleAndLoopsHaveNoGap) {
    // One that is held in memory, and one that is streamed.
    for (const std::string_view path : {FmodEvents::Misc_RootsRetract, FmodEvents::Misc_RocketLaunch}) {
        const Heard whole = Hear(Make(path), 4);
        const Heard sought = Hear(Make(path), 1, 1340);
        // Cuts off the first tenth of a second after the seek, which need not match unbroken
        // playback. What remains starts at 1.34 + 0.1 = 1.44 seconds of the whole, hence the
        // offset below.
        Heard settled{{sought.Samples.begin() + 2 * Mixer::Rate / 10, sought.Samples.end()}};
        EXPECT_LT(settled.Unlike(whole, 1.44), settled.Rms() * 0.001f) << path;
    }

    const Heard rounds = Hear(Make(FmodEvents::Prototype_TestBpm_TestMusic), 18);
    // The last second runs from 17 to 18 and is compared with the one from 1 to 2. They match only
    // if the loop repeats after a whole fraction of 16 seconds, without a gap adding up.
    const Heard last{{rounds.Samples.end() - 2 * Mixer::Rate, rounds.Samples.end()}};
    EXPECT_LT(last.Unlike(rounds, 1), last.Rms() * 0.001f);
}

TEST_F(MixTest, AStreamCarriesOnAfterAFrameLongerThanItsQueue) {
    Make(RoomMusic).Start();
    Listen(2);
    // Five seconds are rendered in one call, with no step in between to refill the stream.
    std::vector<float> hitch(2 * 5 * Mixer::Rate);
    Service<AudioSystem>().Render(hitch);
    EXPECT_GT(Listen(1).Rms(), 0.003f);
}

TEST_F(MixTest, ACueEndsTheSustainAndPlaysTheEnding) {
    const EventInstance lift = Make(FmodEvents::Misc_Lift_PlatformMove);
    lift.Start();
    Listen(9);
    lift.TriggerCue();
    // Releasing does not cut the ending short: it is still heard below, and the handle becomes
    // invalid once it has played out.
    lift.Release();
    Listen(0.5f);
    EXPECT_GT(Listen(1).Rms(), 0.01f);
    Listen(4);
    EXPECT_FALSE(lift.IsValid());
    EXPECT_LT(Listen(1).Peak(), 1e-4f);
}

TEST_F(MixTest, AnUnknownEventIsLoggedForAOneShotAndThrownOtherwise) {
    // Given as a path, an unknown one-shot is only logged; given as an identifier, it throws, as
    // CreateEvent does.
    FmodAudio::PlayOneShot("event:/Nothing");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("[FMOD] Event not found: event:/Nothing"));
    EXPECT_LT(Listen(0.5f).Peak(), 1e-4f);
    EXPECT_THROW(FmodAudio::CreateEvent("event:/Nothing", nullptr), EventNotFound);
    EXPECT_THROW(FmodAudio::PlayOneShot(AmbitGuid::Of("event:/Nothing")), EventNotFound);

    // Shorter than the frame that it starts in, and heard all the same.
    FmodAudio::PlayOneShot(AmbitGuid::Of(FmodEvents::Player_GrabObject));
    EXPECT_GT(Listen(0.5f).Peak(), 0.02f);
}

}
}
