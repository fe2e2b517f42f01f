/*
 * Opens the hub as a new game and checks the crossing that comes before it: the wait far out for
 * the narration, the swap that carries the player and the model world onto the deck, and the
 * handing over of control. Variants of the fixture differ only in the settings, which must be
 * written before the hub opens. Tests jump along the timeline by setting its time and then step,
 * so that its markers are met in play. A last test covers the line trail.
 */
#include "game/story/PreIntro.h"
#include "core/assistants/CloneLengthControl.h"
#include "core/assistants/CloningTool.h"
#include "core/hud/GlobalFade.h"
#include "core/player/RealPlayer.h"
#include "core/travel/TeleportTool.h"
#include "engine/audio/SoundBank.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/plants/Inventory.h"
#include "game/presentation/RunningHubTest.h"
#include "game/story/Tutorial.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"

namespace vessen {
namespace {

constexpr std::string_view Narration = "Assets/Dialogue/PreIntro/PreIntro";
// Where the head must be, measured along the floor, after the swap or after skipping the crossing.
// Its height is that of the deck under the feet.
const Vector3 HandOverPoint{0.0f, 0.0f, 13.4f};

/// The hub of a new game, with the core settings given.
class PreIntroTest : public RunningHubTest {
protected:
    // Closed keeps the base class from opening the hub, so the settings are in place when Open
    // reads them.
    explicit PreIntroTest(std::string_view settings = R"({"PlayFromBeginningOfGame": true})")
        : RunningHubTest(Closed{}) {
        WriteSettings("VessenCoreSettings", settings);
        Open();
    }

    static RealPlayer& Player() { return *RealPlayer::Instance(); }
    static Vector3 Head() { return Player().Rig->Head->GetTransform().Position(); }
    // True only if all the hand renderers are on, so false says that at least one is hidden and
    // not that both are.
    static bool HandsShown() {
        return std::ranges::all_of(Player().HandRenderers, [](const Ref<Renderer>& hand) { return hand->IsEnabled(); });
    }
    static bool TeleportEnabled() { return Player().GetComponent<TeleportTool>()->IsEnabled(); }
    static Ref<PreIntroTimeline> Receiver() { return Find<PreIntroTimeline>("PreIntro/Timeline"); }
    // Looked up anew on each call, so it gives null once the crossing has been destroyed. PreIntro
    // itself must still exist.
    static Ref<GameObject> Crossing() {
        const Ref<Transform> found = Find("PreIntro")->GetTransform().Find("Crossing");
        return found ? Ref(&found->GetGameObject()) : Ref<GameObject>();
    }
    // Leaves out the height, so a head at eye level straight above a floor point is at distance 0.
    static float FloorDistance(const Vector3& a, const Vector3& b) {
        return Distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
    }

    // Sets the time only; the director plays on from there with the steps that follow.
    void PlayTimelineFrom(double seconds) { Find<FixedUpdatePlayableDirector>("PreIntro/Timeline")->SetTime(seconds); }
};

class NotFromTheBeginning : public PreIntroTest {
protected:
    NotFromTheBeginning() : PreIntroTest(R"({"PlayFromBeginningOfGame": false})") {}
};

class SkippingThePreIntro : public PreIntroTest {
protected:
    SkippingThePreIntro() : PreIntroTest(R"({"PlayFromBeginningOfGame": true, "SkipPreIntro": true})") {}
};

// Starting later counts as having done the tutorial, so the player has the hands, the teleport and
// the seed bag at once. The root is switched off, not destroyed, which is why its timeline can
// still be found.
TEST_F(NotFromTheBeginning, NothingOfTheCrossingIsLeft) {
    EXPECT_TRUE(IsTutorialComplete()) << "written as the flow woke";
    EXPECT_FALSE(Find("PreIntro")->IsActiveSelf());
    EXPECT_FALSE(Find<PreIntroTimeline>("PreIntro/Timeline")->PreIntroEnvironment) << "the model world is destroyed";
    EXPECT_TRUE(HandsShown());
    EXPECT_TRUE(TeleportEnabled());
    EXPECT_TRUE(Inventory::Instance().IsEnabled());
    EXPECT_EQ(VessenLightingManager::TimeOfDay(), TimeOfDay::Day);
    EXPECT_TRUE(Find<PreIntroFlow>("PreIntroFlow")->IsFinished());
}

// Unlike a start from later on, this leaves the tutorial undone. Hands and teleport are given, but
// the seed bag, clone lengths and cloning stay off.
TEST_F(SkippingThePreIntro, ThePlayerStartsOnTheDeckInControl) {
    EXPECT_FALSE(IsTutorialComplete());
    EXPECT_FALSE(Find("PreIntro")->IsActiveSelf());
    EXPECT_LT(FloorDistance(Head(), HandOverPoint), 0.01f);
    EXPECT_TRUE(HandsShown());
    EXPECT_TRUE(TeleportEnabled());
    EXPECT_FALSE(Inventory::Instance().IsEnabled()) << "the tools wait for the lessons";
    EXPECT_FALSE(Player().GetComponent<CloneLengthControl>()->IsEnabled());
    EXPECT_FALSE(Player().GetComponent<CloningTool>()->EnableCloning) << "the gloves are off";
    EXPECT_FLOAT_EQ(Player().GetComponentInChildren<Camera>()->FarClip, 1000.0f);
    EXPECT_TRUE(Find<PreIntroFlow>("PreIntroFlow")->IsFinished());
}

TEST_F(PreIntroTest, ANewGameWaitsOnTheJettyForTheNarration) {
    EXPECT_FALSE(IsTutorialComplete());
    EXPECT_FALSE(HandsShown());
    EXPECT_FALSE(TeleportEnabled());
    EXPECT_FALSE(Player().GetComponent<CloningTool>()->EnableCloning);
    const Ref<Transform> start = Receiver()->Loc_StartPlayer;
    EXPECT_LT(FloorDistance(Head(), start->Position()), 0.01f);
    EXPECT_NEAR(Player().Rig->GetTransform().Position().y, start->Position().y, 1e-3f);
    EXPECT_GT(Distance(Head(), HandOverPoint), 1000.0f) << "beyond the hub's far plane";
    EXPECT_FLOAT_EQ(Player().GetComponentInChildren<Camera>()->FarClip, PreIntroTimeline::IntroFarClip);
    EXPECT_EQ(VessenLightingManager::TimeOfDay(), TimeOfDay::Night);

    const Ref<DialogueSceneAsset> scene = Assets::Load<DialogueSceneAsset>(Narration);
    // There are 72 steps to a second, so the narration has 12 seconds to begin.
    StepUntil([&] { return DialogueManager::Instance()->PlayingScene() == scene; }, 72 * 12);
    // The timeline has played from the step in which the flow began.
    EXPECT_NEAR(Find<FixedUpdatePlayableDirector>("PreIntro/Timeline")->Time(), PreIntroFlow::SecondsBeforeScene,
                1.5 / 72.0);
}

TEST_F(PreIntroTest, TheSwapBringsThePlayerAndTheModelWorldWithItsEffectsOntoTheDeck) {
    const Ref<PreIntroTimeline> timeline = Receiver();
    const Ref<ParticleSystem> particles = timeline->ParticlesToMove.at(0);
    const Ref<TrailRenderer> trail = timeline->TrailsToMove.at(0);
    const Ref<LineRenderer> line = timeline->LinesToMove.at(0);
    particles->Emit(3);
    // A second of play gives the trail and the line their points. The asserts then guard the reads
    // of the first elements below.
    Wait(1.0f);
    ASSERT_FALSE(trail->Positions().empty());
    ASSERT_GT(line->PositionCount(), 1);
    // Away from the middle of the play space, as a player who has stepped aside.
    headset->Body.Head.Position += Vector3(0.4f, 0.0f, -0.3f);
    Step();
    // Taken after the step and compared right after Swap with no step between, so the swap alone
    // can account for the difference.
    const Vector3 particle = particles->Particles()[0].Position, trailPoint = trail->Positions()[0],
                  linePoint = line->Position(0), environment = timeline->PreIntroEnvironment->Position(), head = Head();

    timeline->Swap();
    // The head sets the measure. The environment, particles, trail and line must all have moved by
    // this same amount, or the player would see the model world jump against them.
    const Vector3 moved = Head() - head;
    EXPECT_LT(FloorDistance(Head(), HandOverPoint), 0.01f);
    EXPECT_NEAR(Player().Rig->GetTransform().Position().y, HandOverPoint.y, 1e-3f) << "the feet stand on the deck";
    EXPECT_LT(Distance(timeline->PreIntroEnvironment->Position(), environment + moved), 1e-3f);
    EXPECT_LT(Distance(particles->Particles()[0].Position, particle + moved), 1e-3f);
    EXPECT_LT(Distance(trail->Positions()[0], trailPoint + moved), 1e-3f);
    EXPECT_LT(Distance(line->Position(0), linePoint + moved), 1e-3f);
    EXPECT_FLOAT_EQ(Player().GetComponentInChildren<Camera>()->FarClip, 1000.0f);

    PlayTimelineFrom(69.55);
    // 0.1 * 72 rounds to 7 steps, which brings the timeline to about 69.65: past the finish, but
    // before the hands come back.
    Step(RoundToInt(0.1f * 72.0f));
    EXPECT_FALSE(Crossing()) << "finish clears the crossing away";
    EXPECT_FALSE(HandsShown());
    PlayTimelineFrom(72.1);
    // Here 14 steps lead from 72.1 to about 72.3, and control is handed over on the way.
    Step(RoundToInt(0.2f * 72.0f));
    EXPECT_TRUE(HandsShown());
    EXPECT_TRUE(TeleportEnabled());
    EXPECT_FALSE(Inventory::Instance().IsEnabled()) << "left to the lessons";
}

TEST_F(PreIntroTest, TheSwapFollowsTheNarrationInTheDark) {
    const Ref<DialogueSceneAsset> scene = Assets::Load<DialogueSceneAsset>(Narration);
    // The narration starts after a fixed delay, so its end on the timeline is that delay plus the
    // length of its audio.
    const float ends = PreIntroFlow::SecondsBeforeScene + Service<SoundBank>().Get(scene->AudioEvent.Guid()).Length;
    const Timeline& timeline = *Find<PlayableDirector>("PreIntro/Timeline")->GetTimeline();
    std::map<std::string, float> markers;
    for (const std::shared_ptr<Marker>& marker : timeline.Markers())
        if (const auto* text = marker->As<StringMarker>())
            markers[text->Data] = marker->Time;
    // Also guards the lookups below, since operator[] on a missing key would add it with the time
    // 0.
    ASSERT_EQ(markers.size(), 3u);
    // The swap has to fall more than half a second and less than four seconds after the narration.
    // New audio of another length may mean moving the markers.
    EXPECT_GT(markers["swap"], ends + 0.5f);
    EXPECT_LT(markers["swap"], ends + 4.0f);
    EXPECT_LT(markers["swap"], markers["finish"]);
    EXPECT_LT(markers["finish"], markers["player_has_control"]);

    // 0.05 seconds is under four steps, so the marker is met well within the 20 allowed.
    PlayTimelineFrom(markers["swap"] - 0.05);
    StepUntil([&] { return Receiver()->HasSwapped(); }, 20);
    // The fade runs from 0, fully dark, to 1, clear.
    EXPECT_FLOAT_EQ(GlobalFade::FadeToBlack().Get(), 0.0f) << "the swap is not seen";
}

TEST_F(PreIntroTest, TheCrossingWaitsAtTheEndOfTheNarrationUntilItIsOver) {
    const Ref<DialogueSceneAsset> scene = Assets::Load<DialogueSceneAsset>(Narration);
    StepUntil([&] { return DialogueManager::Instance()->PlayingScene() == scene; }, 72 * 12);
    // As a scene that runs long: the timeline comes to where it should end while it is still told.
    PlayTimelineFrom(67.3);
    // A whole second would carry a free timeline from 67.3 to 68.3. It has to stand at 67.5 and no
    // longer be playing.
    Step(72);
    const Ref<FixedUpdatePlayableDirector> timeline = Find<FixedUpdatePlayableDirector>("PreIntro/Timeline");
    EXPECT_NEAR(timeline->Time(), 67.5, 1.0 / 72.0);
    EXPECT_NE(timeline->State(), PlayState::Playing);
    StepUntil([&] { return !DialogueManager::Instance()->PlayingScene(); }, 72 * 60);
    EXPECT_FALSE(Receiver()->HasSwapped()) << "not while it is told";
    // The swap lies about two seconds beyond the holding point, so three are enough once the
    // timeline goes on.
    StepUntil([&] { return Receiver()->HasSwapped(); }, 72 * 3);
}

/// The ferry below the balcony goes once the player looks up and away from it.
TEST_F(PreIntroTest, TheFaderGoesOnlyAfterTheSwapWhileThePlayerLooksUpAndAway) {
    const Ref<GameObject> fader = Find("PreIntro/Ferry");
    const Vector3 ferry = fader->GetTransform().Position();
    // Turns the head without moving it. The direction may have any length but zero, as it is
    // normalized first.
    const auto look = [&](const Vector3& direction) {
        headset->Body.Head.Rotation = LookRotation(Normalized(direction), Axis::Up);
        Step(2);
    };
    // This is the very look that removes the fader at the end, so its staying here shows that the
    // swap is needed too.
    look({0, 1, -1});
    ASSERT_TRUE(fader) << "not before the swap";

    // Looking down at it from the deck as the swap comes.
    look(ferry - (HandOverPoint + Vector3(0.0f, SimulatedBody::EyeHeight, 0.0f)));
    PlayTimelineFrom(69.45);
    StepUntil([&] { return Receiver()->HasSwapped(); }, 20);
    Step(2);
    EXPECT_TRUE(fader) << "looking down at it";
    // A check point above the horizon, to look up at.
    const Ref<Transform> bow = fader->GetTransform().Find("Bow");
    // From the head the point is about 22 degrees up, and the next look is about 17 degrees up in
    // the same direction. The player thus looks above the horizon with the point still in view,
    // and the fader must stay.
    bow->SetPosition(Head() + Vector3(0.0f, 2.0f, 5.0f));
    look({0, 0.3f, 1});
    EXPECT_TRUE(fader) << "looking up, with a check point in view";
    look({0, 1, -1});
    EXPECT_FALSE(fader);
}

/// A line through the places that it has been, newest first.
class LineTrailerTest : public RunningHubTest {};

TEST_F(LineTrailerTest, ALineTrailKeepsItsNewestPointsUpToItsMost) {
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                   {"name": "Trail", "components": {"LineRenderer": {}, "LineTrailerRenderer": {"MaxPoints": 3, "DistanceBetweenPoints": 0.5}}})");
    Step();
    const Ref<LineRenderer> line = Find<LineRenderer>("Trail");
    Transform& trail = line->GetTransform();
    EXPECT_EQ(line->PositionCount(), 1) << "the first step puts down the first point";

    // Moves the trail, takes one step and returns the x of the points in the line's own order,
    // newest first.
    const auto moveTo = [&](float x) {
        trail.SetPosition({x, 0, 0});
        Step();
        std::vector<float> xs;
        for (const Vector3& point : line->Positions())
            xs.push_back(point.x);
        return xs;
    };
    EXPECT_EQ(moveTo(0.3f), std::vector<float>({0.0f})) << "nearer than the distance";
    // The distance itself is enough: 0.5 from the last point adds one, whereas 0.3 did not.
    EXPECT_EQ(moveTo(0.5f), std::vector<float>({0.5f, 0.0f})) << "at the distance";
    EXPECT_EQ(moveTo(1.2f), std::vector<float>({1.2f, 0.5f, 0.0f}));
    // 2.0 is 0.8 from the last point, so it is added. That would make four with MaxPoints at 3,
    // and the point at 0 goes.
    EXPECT_EQ(moveTo(2.0f), std::vector<float>({2.0f, 1.2f, 0.5f})) << "the oldest is dropped";
    // Going back counts as well, and a jump of 3 adds a single point with none filled in between.
    EXPECT_EQ(moveTo(-1.0f), std::vector<float>({-1.0f, 2.0f, 1.2f}));
}

}
}
