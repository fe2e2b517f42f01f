/*
 * Runs dialogue scenes, subtitles, the scroller and the head follower in a live hub and checks
 * what the player would see. The fixture supplies the manager and two audio logs to the scene
 * tests; the subtitle and timeline tests write small assets of their own, and the follower tests
 * create a head transform and make it the target. A test sets its state, advances the hub with
 * Wait or Step where time matters, and then reads the result.
 */
#include "core/hud/HelpBubble.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/Timeline.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/AudioLog.h"
#include "game/dialogue/DialogueFollowHead.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueScroller.h"
#include "game/dialogue/SubtitleDisplay.h"
#include "game/presentation/RunningHubTest.h"
#include "kappel/controls/Buttons.h"

namespace vessen::inline tests {
namespace {

// Claims to be playing a scene for as long as it exists, so a test can keep the recorder waiting
// without starting a real radio scene.
class BusyRadio final : public Component, public IStoryRadio {
    bool PlayingScene() const override { return true; }
};

struct DialogueTest : RunningHubTest {
    static Ref<DialogueSceneAsset> Log(std::string name) {
        return Assets::Load<DialogueSceneAsset>("Assets/Dialogue/Act1/AudioLogs/" + name);
    }

    // Bound while the fixture is being constructed, so the manager must already exist once the
    // RunningHubTest base is built.
    DialogueManager& dialogue = *DialogueManager::Instance();
    const Ref<DialogueSceneAsset> first = Log("PlantStories1"), second = Log("YsoldeExplains1");
};

VESSEN_REGISTER(BusyRadio);

TEST_F(DialogueTest, ScenesQueueAndACancelEndsOnlyTheOneThatPlays) {
    // With nothing playing, a cancel leaves a warning, which is taken out of the log before the
    // real scenes start.
    dialogue.CancelScene();
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("but none was playing!")));
    dialogue.PlaySceneOneShot(first);
    // Asks for the second scene while the first one holds the manager. The handle is kept to show
    // later that the waiting caller outlives the cancel.
    const StoppableCoroutine caller = dialogue.RunCoroutine(dialogue.PlayScene(second));
    Wait(1);
    EXPECT_EQ(dialogue.PlayingScene(), first);
    dialogue.CancelScene();
    Wait(1);
    EXPECT_EQ(dialogue.PlayingScene(), second);
    EXPECT_TRUE(caller.IsRunning());
}

TEST_F(DialogueTest, ASceneThatFailsFreesTheManager) {
    const Ref<DialogueSceneAsset> broken = Assets::Create<DialogueSceneAsset>();
    broken->AudioEvent = AmbitGuid::Of("event:/VO/Missing");
    dialogue.PlaySceneOneShot(broken);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Event not found")));
    // There is no Wait before this check: the failed start must release the manager at once, or
    // scenes queued behind it would be stuck.
    EXPECT_TRUE(dialogue.IsNotPlayingScene());
}

TEST_F(DialogueTest, ARecorderWaitsForTheRadio) {
    Find("Game")->AddComponent<BusyRadio>();
    dialogue.PlaySceneOneShot(first);
    // The second touch comes two seconds after the first, and two seconds after that just one
    // bubble may be up, so repeated touches do not pile bubbles up.
    for (int touch = 0; touch < 2; ++touch) {
        Find<AudioLog>("Room/Logs/Left/Box")->Button->OnPress.Emit({});
        Wait(2);
    }
    ASSERT_EQ(FindObjectsOfType<HelpBubble>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<HelpBubble>()->GetComponentInChildren<TextBlock>()->Text(),
              "Please wait for the radio to finish.");
    // Four seconds after the last touch the bubble has gone, and the scene that was playing has
    // not been replaced by the recorder's log.
    Wait(2);
    EXPECT_FALSE(FindObjectOfType<HelpBubble>());
    EXPECT_EQ(dialogue.PlayingScene(), first);
}

TEST_F(DialogueTest, OverlappingSubtitlesKeepTheirSlots) {
    WriteAsset("Assets/Test/Overlap.asset", R"({
        "$type": "DialogueSceneAsset", "SubtitleLayers": [
          {"$type": "SubtitleAsset", "Speaker": "Ottaro", "Lines": [{"StartTime": 1, "EndTime": 3, "Lines": ["A", "B"]}]},
          {"$type": "SubtitleAsset", "Speaker": "Ysolde", "Lines": [{"StartTime": 2, "EndTime": 5, "Lines": ["C"]}]}]})");
    // The two cues overlap from 2 to 3 seconds, so 2.5 falls in both, 4 in Ysolde's alone and 6 in
    // neither.
    const auto scene = Assets::Load<DialogueSceneAsset>("Assets/Test/Overlap");
    SubtitleDisplay& display = *SubtitleDisplay::Instance();
    display.SetSubtitleStyle(SubtitleChoice::Off);
    EXPECT_FALSE(display.UpdateSubtitles(2.5f, *scene));
    display.SetSubtitleStyle(SubtitleChoice::Large);
    EXPECT_TRUE(display.UpdateSubtitles(2.5f, *scene));
    EXPECT_EQ(display.Lines[0]->Text(), "Ottaro:  <color=#A8E4E0>A\nB</color>");

    display.UpdateSubtitles(4, *scene);
    // Ottaro's cue ended at 3, but its line stays active in a clear colour and keeps its place, so
    // Ysolde's text does not jump up from the second slot. The third slot was never needed and
    // stays inactive.
    EXPECT_TRUE(display.Lines[0]->IsActiveAndEnabled());
    EXPECT_EQ(display.Lines[0]->GetColor(), Color::Clear);
    EXPECT_THAT(display.Lines[1]->Text(), HasSubstr("Ysolde"));
    EXPECT_FALSE(display.Lines[2]->IsActiveAndEnabled());
    EXPECT_FALSE(display.UpdateSubtitles(6, *scene));
    EXPECT_FALSE(display.Viewport->IsActiveSelf());
}

TEST_F(DialogueTest, TheScrollerMarksEachLineWithItsSpeakersInitialWhole) {
    DialogueScroller& scroller = *DialogueScroller::Instance();
    scroller.ShowSpeakerInitials = true;
    // Covers a lower-case letter that must be raised and two initials that take more than one byte
    // in UTF-8. Cutting the name after its first byte would break the last two.
    for (const auto& [name, initial] : {std::pair{"ysolde", "Y"}, {"Élan", "É"}, {"池田", "池"}}) {
        DialogueSpeaker speaker;
        speaker.Name = name;
        scroller.AddDialogue("Hello", speaker);
        // Lines from earlier rounds remain in the content, so the one just added is the last
        // block.
        const std::vector<Ref<TextBlock>> shown = scroller.TextContent->GetComponentsInChildren<TextBlock>();
        EXPECT_EQ(shown.back()->Text(), fmt::format("<color=#DDDDDD>{}:</color> Hello", initial));
    }
}

TEST_F(DialogueTest, ATimelineWaitsAtASceneMarker) {
    WriteAsset("Assets/Test/Talk.asset",
               R"({"$type": "Timeline", "Duration": 5, "Markers": [[0.5, {"$type": "DialogueSceneMarker",
        "DialogueScene": {"$type": "DialogueSceneAsset", "Lines": [{"Text": "Hello"}, {"Command": "beat"}]}}]]})");
    DialogueScroller& scroller = *DialogueScroller::Instance();
    scroller.WaitForAcknowledgeDefault = false;
    const Ref<PlayableDirector> director = scroller.GetGameObject().AddComponent<PlayableDirector>();
    director->Play(Assets::Load<Timeline>("Assets/Test/Talk"));
    // 6.3 seconds is longer than the whole 5 second timeline, so a director that ran past the
    // marker would have finished by now. Instead it must still stand at the marker's 0.5.
    Wait(6.3f);
    EXPECT_NEAR(director->Time(), 0.5, 0.02);
    Wait(0.5f);
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(DialogueTest, TheFollowerHoldsStillWithinItsDeadbandsAndDropsRoll) {
    Transform& head = GameObject::Create("Head")->GetTransform();
    head.SetPosition({0, 2, 0});
    DialogueFollowHead& follower = *FindObjectOfType<DialogueFollowHead>();
    follower.Target = head;
    follower.SnapToTarget();
    // Shifts the head by 0.1 and turns it by 10 degrees, both small enough that the follower must
    // not move.
    head.SetPose({0.1f, 2, 0}, Euler(0, 10, 0));
    Step();
    EXPECT_VECTOR_NEAR(follower.GetTransform().Position(), Vector3(0, 2, 0), 1e-5f);
    // Half the lerp time must cover half of the 60 degree turn, which gives 30. The 30 degrees of
    // roll must not come along, so the follower's up axis is compared with the world's at the end.
    head.SetRotation(Euler(0, 60, 30));
    Wait(follower.LerpTime / 2);
    EXPECT_NEAR(follower.GetTransform().EulerAngles().y, 30, 0.5f);
    Wait(follower.LerpTime);
    EXPECT_VECTOR_NEAR(follower.GetTransform().Up(), Axis::Up, 1e-4f);
}

// Looking down at what is talked about, within the angular deadband, must not bring the subtitles over it.
TEST_F(DialogueTest, TheFollowerGoesDownWithAHeadThatLooksDown) {
    Transform& head = GameObject::Create("Head")->GetTransform();
    DialogueFollowHead& follower = *FindObjectOfType<DialogueFollowHead>();
    follower.Target = head;
    follower.SnapToTarget();
    // Eight degrees is less than the 10 degree turn that the follower ignored in the test above,
    // yet as pitch it has to be followed.
    head.SetRotation(Euler(8, 0, 0));
    Wait(follower.LerpTime * 1.5f);
    EXPECT_NEAR(follower.GetTransform().EulerAngles().x, 8, 0.1f);
}

// The window shows the head's picture flat, where a panel tilted up to the eyes leans its letters out like italics.
TEST_F(DialogueTest, ThePanelsLettersStandUprightInTheHeadsPicture) {
    Transform& head = GameObject::Create("Head")->GetTransform();
    head.SetPose({0, 1.6f, 0}, Euler(10, 30, 0));
    DialogueFollowHead& follower = *FindObjectOfType<DialogueFollowHead>();
    follower.Target = head;
    follower.SnapToTarget();
    // Compares the top and bottom of an upright stroke at the middle of each panel and 420 units
    // to either side. Perspective makes the strokes of a tilted plane converge, so the lean shows
    // most towards the edges.
    for (const GameObject* panel : {FindObjectOfType<SubtitleDisplay>()->Viewport.Get(),
                                    FindObjectOfType<DialogueScroller>()->CanvasObject.Get()})
        for (const float x : {-420.0f, 0.0f, 420.0f})
            EXPECT_NEAR(LeanSeen(head, panel->GetTransform(), {x, 0}, {x, -40}), 0.0f, 0.005f)
                << panel->Name() << " at " << x;
}

}
}
