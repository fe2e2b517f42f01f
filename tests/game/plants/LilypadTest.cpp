/*
 * Drops things on a lilypad and pulls at it with the right hand, checking when it reports a hit,
 * how long it glows and when it slips out of the grip. The constructor loads the pad together with
 * inactive models of the things to drop, and counts the pad's hits. Drop() works on a copy each
 * time, so the models can be used again.
 */
#include "game/plants/LilypadPlant.h"

#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

/// A pad in front of the player, with fruit to drop on it.
class LilypadTest : public RigTest {
protected:
    LilypadTest() {
        LoadObjects(R"({"name": "Pad", "template": "Assets/Game/Plants/Lilypad", "position": [0, 0.5, 1]},
            {"name": "Fruit", "template": "Assets/Game/Resources/PluckPlantFruit", "position": [0, 3, 1], "active": false},
            {"name": "Crate", "template": "Assets/Kit/Controls/Ball", "position": [0, 3, 1], "active": false})");
        Step();
        pad = Find<LilypadPlant>("Pad");
        pad->OnHit.Subscribe(pad, [this](Ref<Rigidbody>) { ++hits; });
    }

    /// And takes it away again.
    void Drop(std::string_view what) {
        // The copy starts 0.3 m above the pad and has half a second to land. It must be made
        // active, since its model is not.
        const Ref<GameObject> copy = Instantiate(Find(what), {.Position = Vector3(0.0f, 0.8f, 1.0f), .Active = true});
        Step(StepsIn(0.5f));
        Destroy(copy);
    }
    static int StepsIn(float seconds) { return static_cast<int>(std::lround(seconds * 72.0f)); }
    Color Glow() const { return pad->GlowRenderers.front()->Properties().GetColor("_Emission"); }

    Ref<LilypadPlant> pad;
    int hits = 0;
};

TEST_F(LilypadTest, ItAnswersOneFruitInEachGlowAndNothingElse) {
    Drop("Crate");
    EXPECT_EQ(hits, 0) << "what is no resource";
    Drop("Fruit");
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(pad->IsGlowing());
    EXPECT_EQ(Glow(), pad->GlowColor);
    // Together with the half second inside Drop() this comes to two seconds after the first fruit
    // was let go. The second fruit then lands in a glow that is still on and is not counted. Its
    // own half second and three more bring the time to 5.5 s, when the glow is over and a fruit
    // counts again.
    Step(StepsIn(1.5f));
    Drop("Fruit");
    EXPECT_EQ(hits, 1) << "two seconds after the first";
    Step(StepsIn(3.0f));
    EXPECT_FALSE(pad->IsGlowing());
    EXPECT_NE(Glow(), pad->GlowColor);
    Drop("Fruit");
    EXPECT_EQ(hits, 2);
}

TEST_F(LilypadTest, APullTooFarLosesTheHandAndLettingGoSnapsItBack) {
    const Vector3 rest = pad->GetTransform().Position();
    Body().Right.Pose.Position = rest + Vector3(0.25f, 0.03f, 0.0f);
    Step();
    Right().BeginInteraction(*pad->PadInteractable);
    // About 1.1 m from the rest position the pad still follows the hand. The next pull, to about
    // 1.9 m, is too far and ends the grip.
    Body().Right.Pose.Position = rest + Vector3(1.0f, 0.03f, -0.5f);
    Step(40);
    EXPECT_TRUE(Right().IsInteracting()) << "within its reach";
    EXPECT_GT(Distance(pad->GetTransform().Position(), rest), 0.8f);
    Body().Right.Pose.Position = rest + Vector3(1.8f, 0.03f, -0.7f);
    StepUntil([&] { return !Right().IsInteracting(); }, 72);
    EXPECT_FALSE(Right().IsInteracting());
    // One step is enough for the way back: the pad jumps to its place and does not glide there.
    Step();
    EXPECT_VECTOR_NEAR(pad->GetTransform().Position(), rest, 1e-5f);
}

}
}
