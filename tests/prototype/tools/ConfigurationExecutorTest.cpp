/*
 * Checks that a configuration filled in before the executor starts opens its rooms on the level
 * globe. The test confirms that the rooms begin hidden and unpaid, fills the shared configuration,
 * then activates the executor and waits for the spots to show. Enabled rooms lose their price,
 * while the starting room is shown but keeps it.
 */
#include "game/level_select/LevelSelectSphere.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/platforms/GameConfiguration.h"
#include "game/platforms/PlatformCost.h"
#include "game/presentation/RunningHubTest.h"
#include "prototype/tools/PrototypeGameConfigurationExecutor.h"

namespace vessen {
namespace {

using PrototypeGameConfigurationExecutorTest = RunningHubTest;

PlatformRef Room(std::string_view name) {
    return {.PlatformScene = SceneReference(fmt::format("Assets/Game/Platforms/{}", name))};
}

TEST_F(PrototypeGameConfigurationExecutorTest, TheEnabledRoomsShowOnTheGlobeAndOpenWithoutTheirPrice) {
    constexpr std::string_view Study = "Platform_Act1_Study", Kitchen = "Platform_Act1_LaboratoryB",
                               Fields = "Platform_Act2_Fields";
    // The map is a snapshot, but its values refer to the live spots, so later checks see their new
    // state; at() throws if a room has no spot.
    const std::map<std::string, Ref<LevelSelectSpot>> spots = LevelSelector::Spots();
    for (const std::string_view room : {Study, Kitchen, Fields}) {
        ASSERT_FALSE(spots.at(std::string(room))->IsShown()) << room;
        ASSERT_FALSE(spots.at(std::string(room))->GetCost()->Satisfied()) << room;
    }
    GameConfiguration& configuration = GameConfiguration::Instance();
    configuration.EnabledPlatforms = {Room(Study), Room(Kitchen)};
    configuration.StartingPlatform = Room(Fields);

    // Setup stays inactive until its LevelSelector is assigned, so the executor doesn't start
    // without it.
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                   {"name": "Setup", "active": false, "components": {"PrototypeGameConfigurationExecutor": {}}})");
    Find<PrototypeGameConfigurationExecutor>("Setup")->LevelSelector = FindObjectOfType<LevelSelectSphere>();
    Find("Setup")->SetActive(true);
    StepUntil([&] { return spots.at(std::string(Study))->IsShown() && spots.at(std::string(Kitchen))->IsShown(); },
              RoundToInt(10.0f / Time::FixedDeltaTime()));
    for (const std::string_view room : {Study, Kitchen}) {
        EXPECT_TRUE(spots.at(std::string(room))->IsShown()) << room;
        EXPECT_TRUE(spots.at(std::string(room))->GetCost()->Satisfied()) << room;
    }
    // The starting room gets a wait of its own, as it may show later than the other two.
    StepUntil([&] { return spots.at(std::string(Fields))->IsShown(); }, RoundToInt(10.0f / Time::FixedDeltaTime()));
    EXPECT_TRUE(spots.at(std::string(Fields))->IsShown()) << "the starting room";
    EXPECT_FALSE(spots.at(std::string(Fields))->GetCost()->Satisfied()) << "the starting room keeps its price";
}

}
}
