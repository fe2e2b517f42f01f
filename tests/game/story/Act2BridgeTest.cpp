/*
 * Follows the bridge from the waking of the bell beast to a day call on the balcony radio, then a
 * night call, then its end. The tests move it on by bringing the beast, letting time pass and
 * emitting the radio's finish signal by hand, so no dialogue has to play through. Saves in between
 * check which progress is kept.
 */
#include "game/story/Act2Bridge.h"

#include "core/serialization/SaveManager.h"
#include "game/beasts/BellBeast.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/music/MusicManager.h"
#include "game/presentation/RunningHubTest.h"
#include "game/story/BalconyRadio.h"

namespace vessen {
namespace {

using RadioScene = BalconyRadio::RadioScene;

/// The hub without its own story, a bridge that waits for a beast called "Awake", and the means to bring that beast.
class Act2BridgeTest : public RunningHubTest {
protected:
    static constexpr std::string_view BeastIdentity = "Awake";

    Act2BridgeTest() {
        // Other flows could put their own calls on the radio, and the queue is compared as a whole
        // below.
        for (const Ref<Flow>& flow : FindObjectsOfType<Flow>())
            DestroyImmediate(flow->GetGameObject());
        Step();
        PlaceBridge();
    }

    // Needed again after each SaveAndRestart, which reopens the hub but does not place the bridge.
    // The bridge knows its beast by identity alone, so the text here must equal the one in
    // BringTheBeast.
    void PlaceBridge() {
        LoadObjects(fmt::format(R"({{"name": "Light", "components": {{"SceneLightingDataStore": {{}}}}}},
            {{"name": "Bridge", "components": {{"Act2BridgeFlow": {{"RunOnAwake": true, "BellBeast": "{}",
              "Part1": "Assets/Dialogue/Act2/BalconyScenes/Act3Transition",
              "Part2": "Assets/Dialogue/Act2/BalconyScenes/Act3Transition2"}}}}}})",
                                BeastIdentity),
                    "InitTestScene");
        Step();
    }

    /// A beast that has been woken already; its saved step is all it has.
    void BringTheBeast() {
        // Saved before the beast is loaded, so that it finds itself already activated when it
        // starts.
        SaveManager::Instance()->CurrentSaveState.PutGlobal(
            fmt::format("{}/{}", BeastIdentity, BellBeast::SaveKeyState), BellBeast::State{BellBeast::Step::Activated});
        LoadObjects(fmt::format(R"({{"name": "Light", "components": {{"SceneLightingDataStore": {{}}}}}},
            {{"name": "Beast", "components": {{"BellBeast": {{"Identity": "{}"}}}}}})",
                                BeastIdentity),
                    "Beast");
        Step(2);
    }

    static Act2BridgeFlow& Bridge() { return *Find<Act2BridgeFlow>("Bridge"); }
    static BalconyRadio& Radio() { return *BalconyRadio::Instance(); }
    static RadioScene Part(int part, bool night) {
        return {Assets::Load<DialogueSceneAsset>(part == 1 ? "Assets/Dialogue/Act2/BalconyScenes/Act3Transition"
                                                           : "Assets/Dialogue/Act2/BalconyScenes/Act3Transition2"),
                night};
    }
};

TEST_F(Act2BridgeTest, TheBellsBringADayCallAndThenTheNight) {
    // Well over the 17 seconds of the pause, which shows that the pause does not begin without the
    // beast.
    Wait(30.0f);
    EXPECT_EQ(Bridge().Progress(), Act2BridgeFlow::State::Start) << "no beast, no call";

    BringTheBeast();
    EXPECT_EQ(Bridge().Progress(), Act2BridgeFlow::State::Part1);
    // Together with the 0.2 below this brackets the pause: silent at 16.9 seconds, called by 17.1.
    Wait(16.9f);
    EXPECT_FALSE(Radio().HasNextScene());
    Wait(0.2f);
    EXPECT_EQ(Radio().Queue(), std::vector{Part(1, false)});

    Radio().OnSceneFinish.Emit(Part(1, false));
    Step();
    ASSERT_FALSE(Radio().Queue().empty());
    EXPECT_EQ(Radio().Queue().front(), Part(2, true));
    // The night call is queued but not heard yet, so the flow is in its last state and still
    // unfinished.
    EXPECT_EQ(Bridge().Progress(), Act2BridgeFlow::State::Part3);
    EXPECT_FALSE(Bridge().IsFinished());

    Radio().OnSceneFinish.Emit(Part(2, true));
    Step();
    EXPECT_TRUE(Bridge().IsFinished());
}

TEST_F(Act2BridgeTest, ARestartInThePauseWaitsItAllAgainAndALaterOneDoesNotCallTwice) {
    BringTheBeast();
    // Ten of the seventeen seconds are spent before the save. If they counted, the call would come
    // seven seconds after the restart, and the check at 16.9 would find it.
    Wait(10.0f);
    SaveAndRestart();
    PlaceBridge();
    EXPECT_EQ(Bridge().Progress(), Act2BridgeFlow::State::Part1);
    Wait(16.9f);
    EXPECT_FALSE(Radio().HasNextScene()) << "the pause is waited in full again";
    Wait(0.2f);
    EXPECT_EQ(Radio().Queue(), std::vector{Part(1, false)});

    SaveAndRestart();
    PlaceBridge();
    Wait(2.0f);
    // Exactly one entry: the bridge comes back in Part2 and does not queue the day scene a second
    // time.
    EXPECT_EQ(Radio().Queue(), std::vector{Part(1, false)}) << "the radio's own queue keeps the day scene";
    EXPECT_EQ(Bridge().Progress(), Act2BridgeFlow::State::Part2);
}

}
}
