/*
 * Plays the launch room's story: the approach to the clock, the stars put on their marks, the
 * chart, the lever, the dialogue, the fade and the outro. At each stage it checks that the next
 * has not come too soon, and later tests break in with another call, a room change or the loss of
 * the flow. The helpers follow the story's order, and CompleteTheChart runs them up to the free
 * lever. The flow belongs to the room and is looked up anew after a return, while the stars belong
 * to the hub and stay.
 */
#include "game/story/Launch.h"
#include "core/audio/FmodEventEmitter.h"
#include "core/audio/FmodEvents.h"
#include "core/audio/FmodParameters.h"
#include "core/hud/GlobalFade.h"
#include "core/player/RealPlayer.h"
#include "core/travel/TeleportTool.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/system/Preferences.h"
#include "game/clock/OrbInteraction.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/platforms/PlatformTransition.h"
#include "game/presentation/RunningHubTest.h"
#include "game/story/BalconyRadio.h"
#include "game/story/Flow.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen {
namespace {

constexpr std::string_view LaunchRoom = "Platform_Act3_Launch";

/// The hub with the launch room in place, and no other story to ring the radio.
class LaunchTest : public RunningHubTest {
protected:
    // The hub's flows must go before the room is loaded, or the room's own LaunchFlow would be
    // destroyed with them.
    LaunchTest() {
        for (const Ref<Flow>& flow : FindObjectsOfType<Flow>())
            DestroyImmediate(flow->GetGameObject());
        ChangeRoom(std::string(LaunchRoom));
        flow = FindObjectOfType<LaunchFlow>();
        orbs = MainSceneObjectReferences::Instance()->ClockOrbManager;
    }

    static Ref<DialogueSceneAsset> Playing() { return DialogueManager::Instance()->PlayingScene(); }
    static BalconyRadio& Radio() { return *BalconyRadio::Instance(); }
    bool LeverGrabbable() const { return flow->LaunchLever->Handle->CanBeGrabbed; }
    // 1 is the clear picture and 0 is black.
    float Fade() const { return GlobalFade::FadeToBlack().Get(); }
    int Heard(std::string_view path) const { return static_cast<int>(std::ranges::count(heard, path)); }

    static void StandAt(const Vector3& floor) {
        RealPlayer::Instance()->GetComponent<TeleportTool>()->TeleportImmediately({.Position = floor});
    }
    /// Walks up to the hub's clock, where the flow waits for the player.
    void ApproachTheClock() {
        StandAt({0.0f, 0.0f, -8.1f});
        Wait(3.0f);
    }
    /// Lays every mark under its star, as a hand that turns them there would.
    void AlignTheStars() {
        for (const Ref<OrbInteractionController>& orb : orbs->Orbs) {
            // Kinematic, so that physics does not carry the orb off before the manager has seen it
            // aligned. The target is then moved to the orb, not the orb to its target.
            orb->GetComponentInParent<Rigidbody>()->SetKinematic(true);
            orb->Target->GetTransform().SetPosition(orb->GetTransform().Position());
        }
        StepUntil([this] { return orbs->Engaged(); }, 10);
    }
    /// Until the chart is complete and the lever may be taken.
    void CompleteTheChart() {
        ApproachTheClock();
        AlignTheStars();
        // Twenty seconds at 72 steps a second, as the chart has to play out first.
        StepUntil([this] { return LeverGrabbable(); }, 72 * 20);
    }

    Ref<LaunchFlow> flow;
    Ref<OrbInteractionManager> orbs;
    std::vector<std::string> heard;
    // Declared after the list it fills, so it is destroyed first and its callback cannot reach a
    // dead vector. It starts once the base class has opened the hub, so sounds from that opening
    // are not in the list.
    ScopedSubscription listening = Service<AudioSystem>().OnStarted.Subscribe(
        [this](const EventInstance& instance) { heard.push_back(instance.Description()->Path); });
};

TEST_F(LaunchTest, TheStarsRiseAtTheClockAndTheLeverIsFreedOnlyOnceTheChartHasPlayedToItsEnd) {
    ASSERT_TRUE(flow);
    const Ref<PlayableDirector> director = flow->GetComponent<PlayableDirector>();
    StandAt({0.0f, 0.0f, -6.4f});
    Wait(2.0f);
    EXPECT_FALSE(orbs->IsEnabled()) << "the room's middle and the walkway's edge are too far off";
    EXPECT_FALSE(LeverGrabbable());

    ApproachTheClock();
    EXPECT_TRUE(orbs->IsEnabled());
    EXPECT_TRUE(flow->ClockInteractionStarted());
    EXPECT_GT(Find("ClockOrbs/Carriage")->GetTransform().LocalPosition().y, 0.5f) << "the stars have risen";
    // Long enough for the first timeline to end, which alone must not free the lever.
    Wait(5.0f);
    EXPECT_FALSE(director->IsPlaying()) << "the chart's first timeline stops at its end";
    EXPECT_FALSE(LeverGrabbable()) << "not before the stars are on their marks";
    EXPECT_EQ(Heard(FmodEvents::Platforms_LaunchRoom_Finish), 0);

    // Taken before the alignment, so the change from 0 to 1 is read on one and the same running
    // sound.
    const EventInstance ambience = flow->LaunchAmbience->EventInstance();
    ASSERT_TRUE(ambience.IsValid());
    EXPECT_EQ(ambience.Parameter(FmodParameters::Music_LaunchRoomAmbience_Size), 0.0f);
    AlignTheStars();
    Step();
    EXPECT_EQ(Heard(FmodEvents::Platforms_LaunchRoom_Finish), 1);
    EXPECT_EQ(ambience.Parameter(FmodParameters::Music_LaunchRoomAmbience_Size), 1.0f) << "the room opens up";
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_FALSE(LeverGrabbable()) << "the completed chart plays first";
    // The flow gets one more step after the timeline's end to notice it and free the lever.
    StepUntil([&] { return !director->IsPlaying(); }, 72 * 20);
    Step();
    EXPECT_TRUE(LeverGrabbable());
    EXPECT_FALSE(Playing()) << "nothing is told before the lever";
}

TEST_F(LaunchTest, TheLaunchIsToldThenTheOutroLoadsAndOnlyThenIsTheGameFinished) {
    CompleteTheChart();
    ASSERT_TRUE(LeverGrabbable());
    const Ref<DialogueSceneAsset> launch = flow->LaunchDialogue;
    // The signal is sent directly, without a hand moving the lever.
    flow->LaunchLever->OnEngage.Emit();
    Step(2);
    EXPECT_EQ(Playing(), launch) << "at once, without a ring";

    StepUntil([] { return !Playing(); }, 72 * 120);
    EXPECT_EQ(Preferences::GetInt(LaunchFlow::FinishedGamePreference), 0);
    // Half of the fade: 0.5 after a second and a half.
    Wait(1.5f);
    EXPECT_NEAR(Fade(), 0.5f, 0.05f) << "halfway to black";
    EXPECT_EQ(Preferences::GetInt(LaunchFlow::FinishedGamePreference), 0);

    bool early = false;
    // The preference is looked at in every step that finds the outro not loaded. The loaded case
    // returns first, so a flag set in that very step does not count as early.
    StepUntil(
        [&] {
            const Ref<Scene> outro = Scenes::Find("Outro");
            if (outro && outro->IsLoaded())
                return true;
            early = early || Preferences::GetInt(LaunchFlow::FinishedGamePreference) != 0;
            return false;
        },
        72 * 10);
    EXPECT_FALSE(early) << "not while the outro is still loading";
    EXPECT_EQ(Preferences::GetInt(LaunchFlow::FinishedGamePreference), 1);
    EXPECT_FALSE(Scenes::Find("Main"));
    EXPECT_LT(Fade(), 0.1f) << "it fades in from black on the outro";
    Wait(3.1f);
    EXPECT_EQ(Fade(), 1.0f);

    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    const Vector3 head = rig.Head->GetTransform().Position(), floor = rig.GetTransform().Position();
    // Heights are set to zero, as only the offset across the floor matters.
    EXPECT_NEAR(Distance(Vector3(head.x, 0, head.z), Vector3(floor.x, 0, floor.z)), 0.0f, 0.01f)
        << "the head is put over the outro's rig";
}

TEST_F(LaunchTest, ALeverPulledDuringAnotherCallWaitsForItAndThenGoesBeforeTheQueue) {
    CompleteTheChart();
    const auto scene = [](std::string_view path) -> BalconyRadio::RadioScene {
        return {Assets::Load<DialogueSceneAsset>(path), false};
    };
    const BalconyRadio::RadioScene other = scene("Assets/Dialogue/Act3/BalconyScenes/WhatsHisName"),
                                   queued = scene("Assets/Dialogue/Act3/BalconyScenes/EverGoThere");
    Radio().PlayScene(other);
    // Queued behind the running call, to show later that the launch is put in ahead of it.
    Radio().SetNextScene(queued);
    Step(2);
    ASSERT_EQ(Playing(), other.Scene);

    flow->LaunchLever->OnEngage.Emit();
    Wait(2.0f);
    EXPECT_EQ(Playing(), other.Scene) << "the call is not cut short";
    StepUntil([&] { return Playing() != other.Scene; }, 72 * 120);
    Step(2);
    EXPECT_EQ(Playing(), flow->LaunchDialogue);
    // The scene being played stays at the front of the queue, so the launch takes the first place
    // and the older call the second. The assertion guards the index below.
    ASSERT_EQ(Radio().Queue().size(), 2u);
    EXPECT_EQ(Radio().Queue()[1], queued) << "the queued call waits behind the launch";
}

TEST_F(LaunchTest, LeavingTheRoomPutsTheStarsAwayAndComingBackBeginsAtTheApproach) {
    ApproachTheClock();
    ASSERT_TRUE(orbs->IsEnabled());
    // Uses the real transition and not ChangeRoom, so that the stars can be checked after a single
    // step, while the change is still under way.
    PlatformTransition::Instance()->ChangePlatform("Platform_Act1_Garden");
    Step();
    EXPECT_FALSE(orbs->IsEnabled()) << "the hub's stars are not left to be turned";
    StepUntil([] { return !PlatformTransition::Instance()->ChangingPlatforms(); }, 72 * 60);
    EXPECT_LT(Find("ClockOrbs/Carriage")->GetTransform().LocalPosition().y, 0.01f) << "they have sunk again";

    // Moves the player off the clock first; otherwise the flow would find them there on loading
    // and start at once.
    StandAt({0.0f, 0.0f, 0.0f});
    ChangeRoom(std::string(LaunchRoom));
    // The earlier flow went with its room, so the member has to point to the new one before the
    // helpers are used.
    flow = FindObjectOfType<LaunchFlow>();
    EXPECT_FALSE(flow->ClockInteractionStarted());
    EXPECT_FALSE(LeverGrabbable());
    ApproachTheClock();
    EXPECT_TRUE(orbs->IsEnabled()) << "it begins again";
}

TEST_F(LaunchTest, AFadeToBlackThatIsCutShortDoesNotLeaveThePictureBlack) {
    CompleteTheChart();
    flow->LaunchLever->OnEngage.Emit();
    Step(2);
    StepUntil([] { return !Playing(); }, 72 * 120);
    Wait(1.0f);
    // Makes sure that the fade has really begun, or a clear picture at the end would show nothing.
    ASSERT_LT(Fade(), 0.9f);

    DestroyImmediate(flow->GetGameObject());
    Step();
    EXPECT_EQ(Fade(), 1.0f) << "its layer went with it";
}

}
}
