/*
 * Judges the music in two ways: by the loudness of the rendered mix, and by the log lines that
 * announce solos. The mix tests step the game and render sound in equal slices, so that music and
 * game time stay together. The solo tests run without sound and only let time pass.
 */
#include "core/assistants/Assistant.h"
#include "core/assistants/RecordingContext.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "game/dialogue/DialogueManager.h"
#include "game/music/MusicManager.h"
#include "game/presentation/RunningHubTest.h"

namespace vessen::inline tests {
namespace {

struct MusicMixTest : RunningHubTest {
    // With effects and voices silent, what Listen measures is the music. Dialogue can then lower
    // the level without adding its own sound to it.
    MusicMixTest() : RunningHubTest(SoundMode::Loopback) {
        AudioBus("bus:/SFX").SetVolume(0);
        AudioBus("bus:/VO").SetVolume(0);
    }

    /// The root mean square of the mix.
    double Listen(int seconds) {
        // Two channels for an eighth of a second, the same span as each Wait below. At a rate of
        // 48000 that would be 12000 samples.
        std::vector<float> samples(2 * Mixer::Rate / 8);
        double squares = 0;
        for (int eighth = 0; eighth < 8 * seconds; ++eighth) {
            Wait(0.125f);
            Service<AudioSystem>().Render(samples);
            for (const float sample : samples)
                squares += sample * sample;
        }
        return std::sqrt(squares / (8.0 * seconds * samples.size()));
    }

    // One clone is made through the controller, and its recording serves as the pattern for the
    // rest.
    void MakeClones(int count) {
        for (const bool pressed : {true, false}) {
            headset->Body.Left.Primary = pressed;
            Step(5);
        }
        StepUntil([] { return !Assistant::AllAssistants().empty(); });
        RecordingContext& room = *RecordingContextManager::Instance()->CurrentContext();
        // One clone exists already, so 25 needs 24 copies. They are numbered from 1, as they would
        // otherwise all carry the identity of the first.
        AssistantSet others{std::vector(count - 1, Assistant::AllAssistants().front()->Data()), count};
        for (int identity = 0; AssistantRecording & recording : others.Recordings)
            recording.Identity = ++identity;
        room.CreateAssistants(others, false);
        Step(2);
    }
};

TEST_F(MusicMixTest, ClonesFillTheMusicOutAndDialogueDucksIt) {
    // Thrown away, so that the start of the music does not count in the measurement.
    Listen(2);
    const double alone = Listen(8);
    EXPECT_EQ(Service<AudioSystem>().GlobalParameter("CloneSize"), 0);
    EXPECT_GT(alone, 0.002);

    MakeClones(25);
    EXPECT_FLOAT_EQ(Service<AudioSystem>().GlobalParameter("CloneSize"), 2.5f);
    // Gives the music time to fill out before it is measured.
    Listen(26);
    const double full = Listen(8);
    EXPECT_GT(full, alone * 1.5);

    DialogueManager::Instance()->PlaySceneOneShot(
        Assets::Load<DialogueSceneAsset>("Assets/Dialogue/Act1/AudioLogs/PlantStories1"));
    // Leaves out the moment in which the ducking sets in.
    Listen(1);
    EXPECT_LT(Listen(8), full * 0.5);
}

struct SoloTest : RunningHubTest {
    std::vector<std::string> SolosWithin(float seconds) {
        Wait(seconds);
        std::vector<std::string> lines = log.Take(LogLevel::Info);
        std::erase_if(lines, [](const std::string& line) { return !line.starts_with("(MusicManager)"); });
        return lines;
    }
};

TEST_F(SoloTest, SolosAreRareAndCountOnAcrossSaves) {
    ChangeRoom("Platform_Act1_Study");
    EXPECT_THAT(SolosWithin(305), IsEmpty()) << "too small";
    MusicManager::Instance()->MusicSizeOverride = 0.65f;
    // The long wait has already been served while the music was too small, so a solo follows
    // within a second of the size being raised.
    EXPECT_THAT(SolosWithin(1), ElementsAre(HasSubstr("solo [0] for Music Event [event:/Music/Act1/Gameplay_V4c/")));

    SaveAndRestart();
    MusicManager::Instance()->MusicSizeOverride = 0.65f;
    EXPECT_THAT(SolosWithin(778), IsEmpty());
    // The number goes on from the save: a count begun afresh would log [0] again.
    EXPECT_THAT(SolosWithin(3), ElementsAre(HasSubstr("solo [1]")));
}

}
}
