/*
 * Strikes the bells of a small beast by handing them made-up collisions, and follows the beast's
 * step, the animator's stage, the lamps, the music size and the stored flag of being incomplete.
 * The beast goes from Sleeping to BellsRaised once PayToll has worked the booth's lever, and from
 * there to Activated when three of its four bells glow at the same time, so tests that need
 * ringing bells pay first. Timing rests on 72 steps a second against a glow of one second.
 */
#include "game/beasts/BellBeast.h"

#include "core/serialization/CoreUtils.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/EconomyTest.h"
#include "game/economy/TollBooth.h"
#include "game/music/MusicManager.h"
#include "game/story/Act2Bridge.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline tests {
namespace {

/// A beast of four bells and three lamps beside its booth, in the room "Here". A bell glows for a second.
class BellBeastTest : public EconomyTest {
protected:
    BellBeastTest() {
        WriteAsset("Assets/Rooms/Bells.asset", R"({"$type": "BellTriggerSettings", "LitDuration": 1,
            "LitEmissionCurve": [[0, 1], [1, 0]], "SwingOnCollide": [[0, 0], [0.2, 12], [1, 0]], "TrailPrefab": "Assets/Game/Platforms/BellBeast/Trail"})");
        // Each bell ends in a comma because the lamps follow in the same list of children. The
        // bells stand 1 m apart along x.
        std::string bells;
        for (int i = 0; i < 4; ++i)
            bells += fmt::format(R"({{"name": "Bell{0}", "position": [{0}, 1, 0], "components": {{
                "BellTrigger": {{"Settings": "Assets/Rooms/Bells", "SwingAxis": [1, 0, 0]}},
                "SphereCollider": {{"Radius": 0.1}}}}}},)",
                                 i);
        // Loaded apart from the room, because LeavingTheRoomGivesTheMusicBack still asks the
        // manager after the room has been left.
        LoadObjects(R"({"name": "Music", "components": {"MusicManager": {}}})", "Music");
        // SignalLitAmounts is looked up by the number of lit bells, from none to four, so it has
        // five entries. The light rates of 1000 bring lamps to their target almost at once, which
        // lets tests compare them after a few steps.
        Open(fmt::format(R"({{"name": "Booth", "template": "Assets/Game/Economy/TollBooth", "position": [0, 0, 2],
              "components": {{"TollBooth": {{"TollDescriptor": "Assets/Resources/TollBooths/BellBeastToll"}}}}}},
            {{"name": "Ball", "position": [0, 3, 0], "components": {{"Rigidbody": {{"UseGravity": false}}, "SphereCollider": {{"Radius": 0.05}}}}}},
            {{"name": "Beast", "components": {{
              "BellBeast": {{"Bells": ["Bell0", "Bell1", "Bell2", "Bell3"], "Signals": ["Lamp0", "Lamp1", "Lamp2"],
                            "SignalLitAmounts": [0, 0.25, 0.5, 0.75, 1], "SignalLightRate": 1000,
                            "ActivationLights": ["Crown"], "ActivationLightRate": 1000,
                            "BeastAnimator": ".", "BeastTollBooth": "../Booth", "AudioSourceTransform": "."}},
              "Animator": {{"Controller": {{"$type": "AnimatorController", "Parameters": {{"Stage": 0}}, "States": {{"Still": {{}}}}}}}}}},
             "children": [{}
               {{"name": "Lamp0", "components": {{"MeshRenderer": {{}}}}}}, {{"name": "Lamp1", "components": {{"MeshRenderer": {{}}}}}},
               {{"name": "Lamp2", "components": {{"MeshRenderer": {{}}}}}}, {{"name": "Crown", "components": {{"MeshRenderer": {{}}}}}}]}})",
                         bells));
        Step(2);
    }

    static BellBeast& Beast() { return *Find<BellBeast>("Room/Beast"); }
    static BellTrigger& Bell(int index) { return *Find<BellTrigger>(fmt::format("Room/Beast/Bell{}", index)); }
    static int Stage() { return Find<Animator>("Room/Beast")->GetInteger("Stage"); }
    static std::optional<float> MusicSize() { return MusicManager::Instance()->MusicSizeOverride; }
    static std::optional<bool> Incomplete() { return Store().GetGlobal<bool>(BellBeast::BellBeastIncompleteKey); }
    // The fallback of -1 lies outside the range of the lit amounts, so a lamp that was never set
    // cannot pass for a dark one.
    static float Glow(std::string_view lamp) {
        return Find<MeshRenderer>(fmt::format("Room/Beast/{}", lamp))
            ->Properties()
            .GetFloat(BellBeast::LitAmountProperty, -1.0f);
    }

    /// A knock from the front on the bell's lower half.
    static void Strike(int index, Ref<Rigidbody> by = {}) {
        // Calls the bell's handler directly, so no body has to travel. Without a striker the
        // bell's own collider fills the other side and OtherBody stays empty.
        BellTrigger& bell = Bell(index);
        Collision knock;
        knock.ThisCollider = bell.GetComponent<Collider>();
        knock.OtherCollider = by ? by->GetComponent<Collider>() : knock.ThisCollider;
        knock.OtherBody = by;
        knock.Impulse = Vector3(0.0f, 0.0f, -1.0f);
        knock.Points[0].Point = bell.GetTransform().Position() + Vector3(0.0f, -0.1f, 0.1f);
        knock.ContactCount = 1;
        bell.OnCollisionEnter(knock);
    }

    // Puts 20 fruit in the stockpile before pulling the lever, then gives the booth and the beast
    // a second to respond.
    void PayToll() {
        Stockpile::Instance().AddResources({20, ResourceFlavor::FloatFruit}, false);
        Find<TollBooth>("Room/Booth")->Lever->SetValue(1.0f);
        Step(72);
    }
};

TEST_F(BellBeastTest, ItSleepsDeafToStrikesUntilItsTollIsPaid) {
    EXPECT_EQ(Beast().GetStep(), BellBeast::Step::Sleeping);
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(MusicSize(), 0.0f);
    EXPECT_EQ(Incomplete(), true);

    // Taken before the strike, as both the still bell and the swinging one are compared with it.
    const Quaternion rest = Bell(0).GetTransform().LocalRotation();
    Strike(0);
    Step(10);
    EXPECT_FALSE(Bell(0).IsLit());
    EXPECT_EQ(Bell(0).GetTransform().LocalRotation(), rest) << "a sleeping bell does not swing";

    PayToll();
    EXPECT_EQ(Beast().GetStep(), BellBeast::Step::BellsRaised);
    EXPECT_EQ(Stage(), 2);
    EXPECT_EQ(MusicSize(), BellBeast::MusicStateBellsRaised);
    Strike(0);
    // 14 steps are about 0.19 s, just short of the swing curve's peak at 0.2 s, so the bell is
    // well away from rest.
    Step(14);
    EXPECT_TRUE(Bell(0).IsLit());
    EXPECT_NE(Bell(0).GetTransform().LocalRotation(), rest);
    EXPECT_EQ(Incomplete(), true);
}

TEST_F(BellBeastTest, OnlyBellsRingingTogetherWakeIt) {
    PayToll();
    // One after another, each fading before the next: never more than one at a time.
    for (int i = 0; i < 4; ++i) {
        Strike(i);
        // 80 steps outlast the glow of 72, so the count is back at none before the next strike.
        Step(80);
    }
    EXPECT_EQ(Beast().GetStep(), BellBeast::Step::BellsRaised);
    EXPECT_EQ(MusicSize(), BellBeast::MusicStateBell1) << "the music keeps the best count, not the present one";

    // Two overlap, then fade.
    Strike(0);
    // Half a second later bell 0 still has half its glow left, so bell 1 makes two. Two lit bells
    // pick the entry 0.5 for the lamps.
    Step(36);
    Strike(1);
    Step(2);
    EXPECT_EQ(Beast().BellsLit(), 2);
    EXPECT_FLOAT_EQ(Glow("Lamp2"), 0.5f);
    Step(100);
    EXPECT_EQ(Beast().BellsLit(), 0);
    EXPECT_EQ(MusicSize(), BellBeast::MusicStateBell2);
    EXPECT_EQ(Beast().GetStep(), BellBeast::Step::BellsRaised);

    // Three within the second.
    Strike(3);
    // The strikes fall at steps 0, 20 and 40 and the check at 43, when the first bell still has 29
    // steps to glow.
    Step(20);
    Strike(2);
    Step(20);
    Strike(0);
    Step(3);
    EXPECT_EQ(Beast().GetStep(), BellBeast::Step::Activated);
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(MusicSize(), BellBeast::MusicStateComplete);
    EXPECT_EQ(Incomplete(), false);

    // Far longer than one glow. Bell 1 was not struck in this last round, so activation itself
    // must have lit it.
    Step(200);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Bell(i).IsLit()) << "bell " << i << " glows for good";
    EXPECT_FLOAT_EQ(Glow("Lamp0"), 1.0f) << "the lamps show the entry for all four bells";
    EXPECT_FLOAT_EQ(Glow("Crown"), 1.0f);
}

TEST_F(BellBeastTest, AStrikerCarriesAFadingTrailThatGoesWhenSpent) {
    PayToll();
    const Ref<Rigidbody> ball = Find<Rigidbody>("Room/Ball");
    Strike(0, ball);
    Strike(1, ball);
    Step();
    EXPECT_EQ(ball->GetComponentsInChildren<BellImpactTrail>().size(), 2u);
    // With the step above, this is just over the second that a bell glows.
    Step(72);
    EXPECT_TRUE(ball->GetComponentsInChildren<BellImpactTrail>().empty());
}

TEST_F(BellBeastTest, AFreshBeastBesideAPaidBoothRaisesItsBellsAtOnce) {
    PayToll();
    // The copy has an identity of its own and has seen no payment happen, so it must read the
    // booth's state instead of waiting for an event.
    const Ref<BellBeast> fresh =
        CoreUtils::SpawnPrefab(Find("Room/Beast"), Vector3(0.0f, 0.0f, -2.0f), IdentityRotation, {.Identity = "Fresh"})
            ->GetComponent<BellBeast>();
    Step(3);
    EXPECT_EQ(fresh->GetStep(), BellBeast::Step::BellsRaised);
}

TEST_F(BellBeastTest, ARestartResumesFromTheSavedStep) {
    PayToll();
    SaveAndRestart();
    Step(2);
    EXPECT_EQ(Beast().GetStep(), BellBeast::Step::BellsRaised);
    EXPECT_EQ(Stage(), 2);
    EXPECT_EQ(MusicSize(), BellBeast::MusicStateBellsRaised);

    // Three strikes within one step overlap fully, so two steps are enough to complete it.
    Strike(0);
    Strike(1);
    Strike(2);
    Step(2);
    ASSERT_TRUE(Beast().IsComplete());
    SaveAndRestart();
    Step(2);
    EXPECT_TRUE(Beast().IsComplete());
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(MusicSize(), BellBeast::MusicStateComplete);
    EXPECT_EQ(Incomplete(), false);
    // Bell 3 was never struck here, so its light after the restart comes from the saved step.
    EXPECT_TRUE(Bell(3).IsLit());
}

TEST_F(BellBeastTest, LeavingTheRoomGivesTheMusicBack) {
    PayToll();
    EXPECT_TRUE(MusicSize());
    GoTo("Away");
    // An empty override is meant, not a size of 0, which would be the silence of a sleeping beast.
    EXPECT_FALSE(MusicSize());
}

}
}
