#include "engine/audio/SoundBank.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

namespace vessen::inline tests {
namespace {

struct VoicesTest : EngineTest {
    /// Every scene that the build made from a screenplay, as "Act1/AudioLogs/PlantStories1".
    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        for (const Path& root : config.AssetRoots)
            if (const Path folder = root / "Assets/Dialogue"; std::filesystem::is_directory(folder))
                for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                    if (entry.path().extension() == ".asset")
                        names.push_back(std::filesystem::relative(entry.path(), folder).replace_extension().string());
        std::ranges::sort(names);
        return names;
    }
};

// Each scene plays the voice baked from its own screenplay, and its subtitles come and go while that voice speaks:
// in order, one speaker at a time, and none after the sound has ended. Only the outro's log is read, on the scroller.
TEST_F(VoicesTest, EverySceneSpeaksItsOwnScreenplayWithSubtitlesInTime) {
    const std::vector<std::string> scenes = Scenes();
    EXPECT_EQ(scenes.size(), 61u);
    std::vector<std::string> read;
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        const Ref<DialogueSceneAsset> scene = Assets::Load<DialogueSceneAsset>("Assets/Dialogue/" + name);
        if (!scene->IsVoiced()) {
            read.push_back(name);
            continue;
        }
        const EventDescription* voice = Service<SoundBank>().Find(scene->AudioEvent.Guid());
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->Path, "event:/VO/" + name);

        std::vector<const SubtitleLine*> cues;
        for (const Ref<SubtitleAsset>& layer : scene->SubtitleLayers)
            for (const SubtitleLine& cue : layer->Lines)
                cues.push_back(&cue);
        ASSERT_FALSE(cues.empty());
        std::ranges::sort(cues, {}, &SubtitleLine::StartTime);
        float end = 0.0f;
        for (const SubtitleLine* cue : cues) {
            EXPECT_FALSE(cue->GetLinesAsOne().empty());
            EXPECT_LT(cue->StartTime, cue->EndTime) << cue->GetLinesAsOne();
            EXPECT_GE(cue->StartTime, end) << cue->GetLinesAsOne();
            end = cue->EndTime;
        }
        EXPECT_LT(cues.front()->StartTime, 1.0f);
        EXPECT_LE(end, voice->Length + 0.01) << "the last words outlast the voice";
        EXPECT_GT(end, voice->Length - 1.5) << "the voice goes on after the last words";
    }
    EXPECT_EQ(read, std::vector<std::string>{"Outro/KeepersLog"});
}

}
}
