/*
 * Checks, in the running hub, that a view loaded after its toll was set active puts its dialogue
 * scene at the front of the radio's queue and finishes within one step.
 */
#include "prototype/flows/HowsTheView.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/TollBoothDescriptor.h"
#include "game/economy/TollBoothManager.h"
#include "game/presentation/RunningHubTest.h"
#include "game/story/BalconyRadio.h"

namespace vessen {
namespace {

using HowsTheViewTest = RunningHubTest;

TEST_F(HowsTheViewTest, ABoughtBalconyCallsAtOnce) {
    DestroyImmediate(Find("Story"));
    const auto toll = Assets::Load<TollBoothDescriptor>("Assets/Resources/TollBooths/BalconyDoor");
    // This has to come before the view is loaded: with RunOnAwake it starts at once, and must find
    // the toll already active.
    TollBoothManager::Instance().SetTollActive(*toll, true);
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                   {"name": "View", "components": {"HowsTheView": {"RunOnAwake": true,
                     "BalconyDoorTollBooth": "Assets/Resources/TollBooths/BalconyDoor",
                     "HowsTheViewScene": "Assets/Dialogue/Act1/BalconyScenes/HowsTheView"}}})");
    Step();
    const BalconyRadio& radio = *BalconyRadio::Instance();
    ASSERT_TRUE(radio.HasNextScene());
    EXPECT_EQ(radio.Queue().front().Scene->Identifier, "hows_the_view");
    EXPECT_TRUE(Find<HowsTheView>("View")->IsFinished());
}

}
}
