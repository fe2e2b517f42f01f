#include "engine/reflect/ClassInfo.h"

#include <gtest/gtest.h>

namespace vessen::inline tests {
namespace {

int OrderOf(std::string_view name) {
    const ClassInfo* info = ClassInfo::Find(name);
    if (!info)
        throw std::runtime_error(fmt::format("No class is registered as {}.", name));
    return info->Order();
}

/// Determinism rests on these: each pair runs its per-step callbacks first, then second.
TEST(ExecutionOrder, EachDeclaredPairRunsInItsOrder) {
    const std::vector<std::pair<std::string_view, std::string_view>> firstThenSecond{
        {"LoopingManager", "PlatformTime"},
        {"LoopingManager", "WaterPlant"},
        {"LoopingManager", "PluckPlant"},
        {"LoopingManager", "CutPlant"},
        {"LoopingManager", "PlantSpawner"},
        {"PlayerRig", "CloningTool"},
        {"PlayerRig", "AssistantTool"},
        {"AssistantTool", "CloningTool"},
        {"XRRigController", "AssistantTrackedDevice"},
        {"PlayerHand", "AssistantTrackedDevice"},
        {"PlayerHead", "AssistantTrackedDevice"},
        {"PlayerRig", "KVRHand"},
        {"KappelXRInputDevice", "KVRHand"},
        {"KVRHand", "KVRPhysicalController"},
        {"CloneLengthControl", "CloneLengthUI"},
        {"PlaybackClock", "AssistantVisuals"},
        {"TollBoothManager", "TollBooth"},
        {"PlatformManager", "LevelSelectPointer"},
        {"PlatformManager", "Stockpile"},
        {"PlatformManager", "PrototypeGameConfigurationExecutor"},
        {"ButtonSelector", "GameSettingsPanel"},
        {"SubtitleDisplay", "GameSettingsPanel"},
        {"VolumePanel", "MainMenuPanels"},
        {"FuelBeastOutputGauge", "FuelBeast"},
        {"VessenLightingManager", "PreIntroTimeline"},
    };
    for (const auto& [first, second] : firstThenSecond)
        EXPECT_LT(OrderOf(first), OrderOf(second)) << first << " then " << second;
}

/// Input is read between the harness's first timeslots and its last, so every other fixed step lies between them.
TEST(ExecutionOrder, GameplayStepsBetweenTheHarnessEnds) {
    // The input system moves replayed devices before anyone reads them; the bootstrapper restarts the headset
    // before the harness wakes, and reads its buttons without the timeslots.
    const std::set<std::string_view> beforeGameplay{"VessenInputSystem", "Bootstrapper"};
    const int first = OrderOf("GameHarnessGameplayStart"), last = OrderOf("GameHarnessLateFixed");
    for (const ClassInfo* info : ClassInfo::AllRegistered()) {
        if (!(info->Callbacks & HasFixedUpdate) || info->Name.starts_with("GameHarness"))
            continue;
        if (beforeGameplay.contains(info->Name))
            EXPECT_LT(info->Order(), first) << info->Name;
        else
            EXPECT_TRUE(first < info->Order() && info->Order() < last) << info->Name << " at " << info->Order();
    }
}

}
}
