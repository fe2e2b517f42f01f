/*
 * Takes the balcony radio through its queue. SetNextScene leaves a scene calling until the knob is
 * pressed, while PlayScene starts one without a press. The fixture first destroys the hub's flows,
 * so the tests alone decide what is queued, and it notes the identifier of a scene when it
 * finishes. Tests wait on that list and then look at the queue, the call light and the time of
 * day.
 */
#include "core/hud/GlobalFade.h"
#include "core/serialization/SaveManager.h"
#include "engine/render/Renderer.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/presentation/RunningHubTest.h"
#include "game/story/BalconyRadio.h"
#include "game/story/Flow.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "kappel/controls/Buttons.h"

namespace vessen {
namespace {

using RadioScene = BalconyRadio::RadioScene;

class RadioTest : public RunningHubTest {
protected:
    static BalconyRadio& Radio() { return *BalconyRadio::Instance(); }
    static RadioScene Scene(std::string_view name, bool night = false) {
        return {Assets::Load<DialogueSceneAsset>(fmt::format("Assets/Dialogue/Act1/AudioLogs/{}", name)), night};
    }
    /// The call light plays, and the knob glows red with it.
    static bool Calling() {
        const bool calling = Radio().RedLight->State() == PlayState::Playing;
        const bool glowing =
            Radio().ButtonRenderer->Properties().GetColor("_Emission") == Color(1.0f, 0.0f, 0.0f, 1.0f);
        // Checked inside the helper, so whichever way a test asks, the light and the knob are also
        // held to agree.
        EXPECT_EQ(glowing, calling) << "the knob to glow exactly while a call waits";
        return calling;
    }
    void Press() {
        Radio().Button->OnPress.Emit(Ref<KVRHand>());
        Step();
    }
    // Waits for at least this many, up to 120 seconds of steps. Tests compare the list itself
    // afterwards to rule out extra scenes.
    void WaitForFinish(std::vector<std::string>* finished, size_t count) {
        StepUntil([&] { return finished->size() >= count; }, 72 * 120);
    }
    std::vector<std::string> finished;

    RadioTest() {
        for (const Ref<Flow>& flow : FindObjectsOfType<Flow>())
            DestroyImmediate(flow->GetGameObject());
        Step();
        Radio().OnSceneFinish.Subscribe(
            &Radio(), [this](const RadioScene& scene) { finished.push_back(scene.Scene->Identifier); });
    }
};

TEST_F(RadioTest, AnEmptyPressBouncesAndAPressWhilePlayingDoesNothing) {
    EXPECT_FALSE(Calling());
    Press();
    // With nothing queued the knob still turns to -80, and within 1.1 seconds it is sent back to
    // 0.
    EXPECT_EQ(Radio().Rotation.TargetValue, -80.0f);
    Wait(1.1f);
    EXPECT_EQ(Radio().Rotation.TargetValue, 0.0f);
    EXPECT_FALSE(Radio().PlayingScene());

    Radio().SetNextScene(Scene("FennickArrives1"));
    EXPECT_TRUE(Calling());
    Press();
    EXPECT_FALSE(Calling());
    StepUntil([] { return Radio().PlayingScene(); });
    Press();
    // A scene stays in the queue while it plays, so the one entry is the playing scene and the
    // second press has added nothing.
    EXPECT_EQ(Radio().Queue().size(), 1u) << "the scene plays on";
    WaitForFinish(&finished, 1);
    EXPECT_THAT(finished, ElementsAre("fennick_arrives_1"));
    EXPECT_FALSE(Radio().HasNextScene());
}

TEST_F(RadioTest, QueuedScenesCallOneAfterAnother) {
    Radio().SetNextScene(Scene("FennickArrives1"));
    Radio().SetNextScene(Scene("FennickArrives2"));
    Press();
    WaitForFinish(&finished, 1);
    EXPECT_TRUE(Calling()) << "the second calls at once";
    EXPECT_FALSE(Radio().PlayingScene());
    // The second scene must go on calling and not start by itself; three seconds without a press
    // show that.
    Wait(3.0f);
    EXPECT_THAT(finished, ElementsAre("fennick_arrives_1"));
    Press();
    WaitForFinish(&finished, 2);
    EXPECT_THAT(finished, ElementsAre("fennick_arrives_1", "fennick_arrives_2"));
    EXPECT_FALSE(Calling());
}

TEST_F(RadioTest, ASceneCutShortByQuittingCallsAgain) {
    Radio().SetNextScene(Scene("FennickArrives1"));
    Press();
    StepUntil([] { return Radio().PlayingScene(); });
    Wait(2.0f);
    // The playing scene is still queued when the game is saved. After the restart it calls and
    // waits for a press, rather than playing on.
    SaveAndRestart();
    Step();
    ASSERT_EQ(Radio().Queue().size(), 1u);
    EXPECT_EQ(Radio().Queue().front(), Scene("FennickArrives1"));
    EXPECT_TRUE(Calling());
    EXPECT_FALSE(Radio().PlayingScene());
}

TEST_F(RadioTest, ANightSceneGoesFirstAndBringsTheNightWithIt) {
    // The day scene is queued first, yet the night scene played after it goes ahead. Once that is
    // over, the day scene is still waiting and calls. Saving is barred during the night and
    // allowed again with the day.
    Radio().SetNextScene(Scene("FennickArrives2"));
    Radio().PlayScene(Scene("PlantStories1", true));
    StepUntil([] { return VessenLightingManager::TimeOfDay() == TimeOfDay::Night; }, 72 * 20);
    EXPECT_TRUE(SaveManager::Instance()->NoSavingAllowed());
    WaitForFinish(&finished, 1);
    EXPECT_THAT(finished, ElementsAre("plant_stories_1"));
    EXPECT_EQ(VessenLightingManager::TimeOfDay(), TimeOfDay::Day);
    EXPECT_TRUE(!SaveManager::Instance()->NoSavingAllowed());
    EXPECT_EQ(Radio().Queue(), std::vector{Scene("FennickArrives2")});
    EXPECT_TRUE(Calling());
}

TEST_F(RadioTest, ARadioGoneMidSceneLeavesNoDarkness) {
    Radio().PlayScene(Scene("PlantStories1", true));
    Wait(3.0f);
    // Below 1 the view is already darkening, so the radio is destroyed with the fade under way.
    // One step later it must be back at 1, or the player would be left in the dark.
    EXPECT_LT(GlobalFade::FadeToBlack().Get(), 1.0f);
    DestroyImmediate(Radio().GetGameObject());
    Step();
    EXPECT_EQ(GlobalFade::FadeToBlack().Get(), 1.0f);
}

}
}
