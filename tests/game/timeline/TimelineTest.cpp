/*
 * Plays timelines written as JSON through a fixed-step director and checks what they leave in
 * transforms, global shader values and the log. The tests build theirs with Load, which puts a
 * director on an object named Stage and has it play on awake. Load also sets the fixed step to
 * 1/90 second, so 90 steps are one second of the timeline.
 */
#include "core/hud/GlobalFade.h"
#include "engine/render/PropertyBlock.h"
#include "engine/system/Time.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {

class TimelineTest : public EngineTest {
protected:
    Ref<FixedUpdatePlayableDirector> Load(std::string_view timeline) {
        Time::SetFixedDeltaTime(1.0f / 90);
        // The doubled braces come out of fmt as single ones. The last undoubled pair takes the
        // caller's members of the Timeline object, whose own braces stay as they are.
        LoadObjects(fmt::format(R"({{"name": "Stage", "components": {{"FixedUpdatePlayableDirector": {{}},
            "PlayableDirector": {{"PlayOnAwake": true, "Timeline": {{"$type": "Timeline", "Duration": 3, {}}}}}}}}})",
                                timeline));
        return Find<FixedUpdatePlayableDirector>("Stage");
    }
};

TEST_F(TimelineTest, ShowsItsTimeAtOnceAndPausesInTheMarkersStep) {
    const auto timeline =
        Load(R"("Tracks": {"position.x": [[0, 1], [3, 4]]}, "Markers": [[2, {"$type": "PauseMarker"}]])");
    // The x curve is 1 + t, so time 0 gives 1 before a step has been taken.
    EXPECT_EQ(timeline->GetTransform().Position().x, 1.0f);
    EXPECT_EQ(StepUntil([&] { return timeline->State() == PlayState::Paused; }), 180);
    Step(5);
    EXPECT_NEAR(timeline->Time(), 2.0, 1e-4);

    timeline->SetTime(1.5);
    timeline->Play();
    EXPECT_NEAR(timeline->GetTransform().Position().x, 2.5f, 1e-5f);
    // One second from 1.5 passes the marker at 2 again, and this time the director has to keep
    // playing.
    Step(90);
    EXPECT_EQ(timeline->State(), PlayState::Playing);

    timeline->Director().Clock = AnimationClock::Frame;
    Step();
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre(HasSubstr("must be set to Manual update mode.")));
}

TEST_F(TimelineTest, FadeClipLetsGoWhenItEndsAndWhenItsObjectGoes) {
    GlobalFade::FadeToBlack().AddOverrideLayer(0.5f);
    const auto timeline =
        Load(R"("Clips": [{"$type": "FadeToBlackPlayableAsset", "Duration": 1, "Value": [[0, 1], [1, 0]]},
                                            {"$type": "FadeToBlackPlayableAsset", "Start": 1.5, "Duration": 1}])");
    // After 0.5 s the clip's 0.5 and the layer's 0.5 give 0.25, at 1 s the layer is left alone,
    // and at 1.5 s the second clip, which sets no Value, brings 0.
    for (const float expected : {0.25f, 0.5f, 0.0f}) {
        Step(45);
        EXPECT_NEAR(ShaderGlobals().GetFloat("_FadeToBlack"), expected, 1e-4f);
    }
    DestroyImmediate(timeline->GetGameObject());
    EXPECT_EQ(ShaderGlobals().GetFloat("_FadeToBlack"), 0.5f);
}

TEST_F(TimelineTest, GlobalValueComesBackUnlessMadePermanent) {
    ShaderGlobals().SetFloat("_Wind", 7.0f);
    Load(R"("Clips": [{"$type": "ShaderGlobalPlayableAsset", "Duration": 1, "ShaderProperty": "_Wind", "Value": 2},
        {"$type": "ShaderGlobalPlayableAsset", "Duration": 1, "ShaderProperty": "_Dawn", "Value": [[0, 0], [1, 1]],
         "MakePermanentAfterFinish": true}])");
    EXPECT_EQ(ShaderGlobals().GetFloat("_Wind"), 2.0f);
    Step(100);
    EXPECT_EQ(ShaderGlobals().GetFloat("_Wind"), 7.0f);
    EXPECT_EQ(ShaderGlobals().GetFloat("_Dawn"), 1.0f);
}

}
