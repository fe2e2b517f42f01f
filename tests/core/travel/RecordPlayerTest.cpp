/*
 * Checks that a record player takes up a record, shows its clones, and loses them when it is
 * disabled or the record is destroyed.
 */
#include "TravelTest.h"
#include "core/records/AssistantRecord.h"
#include "core/records/AssistantRecordPlayer.h"

namespace vessen::inline tests {
namespace {

using RecordPlayerTest = TravelTest;

TEST_F(RecordPlayerTest, KeepsItsFirstRecordWhoseClonesLastWhileItIsEnabled) {
    Begin(R"(
        {"template": "Assets/Kit/RecordPlayer", "position": [0, 0, 3], "components": {"PlatformTime": {}}},
        {"template": "Assets/Kit/Record", "position": [0, 1.2, 2.94], "rotation": [0, 180, 0],
         "components": {"AssistantRecord": {"AuthoredRecordingAsset": "Assets/Dev/Playground/Conductor"}}},
        {"name": "Blank", "template": "Assets/Kit/Record", "position": [0, 3, 3.02]})");
    AssistantRecordPlayer& player = *Find<AssistantRecordPlayer>("RecordPlayer");
    // The wait gives clones time to appear or vanish, so each count is of the settled state.
    const auto clonesSoon = [&] {
        Step(144);
        return Assistant::AllAssistants().size();
    };
    EXPECT_EQ(clonesSoon(), 1u);
    // Blank, which starts above the player, must not take the place of the record already in.
    EXPECT_EQ(player.Record, Find<AssistantRecord>("Record"));
    // Put in back to front, it still turns the record player's way.
    EXPECT_GT(Find<Rigidbody>("Record")->AngularVelocity().z, 1.0f);

    player.SetEnabled(false);
    EXPECT_EQ(clonesSoon(), 0u);
    player.SetEnabled(true);
    EXPECT_EQ(clonesSoon(), 1u);
    Destroy(Find("Record"));
    EXPECT_EQ(clonesSoon(), 0u);
}

}
}
