/*
 * Drives one component through scenes built from JSON and reads back which objects it left active.
 * Open writes the two flags into its fields, loads it beside the inactive objects it points at,
 * and steps once so that it has acted before a test looks. The same scene is also the start for a
 * change to another level.
 */
#include "prototype/scenarios/IntroAudioTests.h"
#include "core/player/RealPlayer.h"
#include "engine/scene/Scene.h"
#include "support/RigTest.h"

namespace vessen {
namespace {

class IntroAudioTestsTest : public RigTest {
protected:
    /// Its objects' names begin with the prefix.
    void Open(bool muffle, bool showBox, std::string_view prefix = "") {
        // Doubled braces come out single. With the prefix "Plain", "/{0}Box" becomes "/PlainBox"
        // and the scene is named "PlainTest".
        LoadObjects(
            fmt::format(
                R"({{"name": "{0}Tests", "components": {{"IntroAudioTests": {{"MuffleAudio": {1}, "ShowDialogueBox": {2},
                                      "DialogueBox": "/{0}Box", "MuffledAudioSource": "/{0}Muffled", "ClearAudioSource": "/{0}Clear"}}}}}},
                                   {{"name": "{0}Box", "active": false}}, {{"name": "{0}Muffled", "active": false}},
                                   {{"name": "{0}Clear", "active": false}})",
                prefix, muffle, showBox),
            fmt::format("{}Test", prefix));
        Step();
    }
};

TEST_F(IntroAudioTestsTest, OnlyTheChosenTakeSoundsAndTheBoxShowsWhenAsked) {
    struct Case {
        bool muffle, showBox;
    };
    for (const auto [muffle, showBox] : {Case{false, true}, Case{true, false}}) {
        const std::string prefix = muffle ? "Muffle" : "Plain";
        // Both cases run in one test with no unloading between them, so each needs its own prefix
        // for Find to tell their objects apart.
        Open(muffle, showBox, prefix);
        EXPECT_EQ(Find(prefix + "Muffled")->IsActiveSelf(), muffle);
        EXPECT_EQ(Find(prefix + "Clear")->IsActiveSelf(), !muffle);
        EXPECT_EQ(Find(prefix + "Box")->IsActiveSelf(), showBox);
    }
}

TEST_F(IntroAudioTestsTest, TheFullRoomTakesThePlaceOfThisOneWithThePlayerAtItsStart) {
    Open(false, true);
    Find<IntroAudioTests>("Tests")->ChangeToFullRoomLevel();
    // The level isn't there at once, hence the null check before IsLoaded.
    StepUntil([] { return Scenes::Find("FullRoom") && Scenes::Find("FullRoom")->IsLoaded(); }, 200);
    Step();
    ASSERT_TRUE(Scenes::Find("FullRoom"));
    EXPECT_FALSE(Scenes::Find("Test"));
    const Transform& start = Scenes::FindByPath(IntroAudioTests::FullRoomStart)->GetTransform();
    EXPECT_NEAR(Distance(RealPlayer::Instance()->GetTransform().Position(), start.Position()), 0.0f, 1e-4f);
}

}
}
