#include "game/menus/PauseMenu.h"

#include "support/DiskFaults.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

using PauseMenuTest = RigTest;

TEST_F(PauseMenuTest, LeavingForTheMenuSavesOrSaysThatItWillNot) {
    LoadObjects(R"({"name": "PauseMenu", "template": "Assets/Game/Menus/PauseMenu"})", "Pause");
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving);
        Restart();
        Step();
        SaveManager::Instance()->SetNoSaving(!saving);
        Step();
        const PauseSettingsPanel& panel = *Find<PauseSettingsPanel>("PauseMenu/Settings");
        EXPECT_EQ(panel.ReturnToMenu->Label->Text(),
                  saving ? PauseSettingsPanel::SavesAndLeaves : PauseSettingsPanel::LeavesUnsaved);

        std::filesystem::remove(SaveState::GetSaveFilePath());
        log.Take(LogLevel::Info);
        panel.ReturnToMenu->OnClick.Emit();
        Step(3 + static_cast<int>(std::ceil(SaveManager::WriteAllowanceSeconds * 72)));
        EXPECT_EQ(std::filesystem::exists(SaveState::GetSaveFilePath()), saving);
        EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr(saving ? "Saving the game" : "without saving")));
    }
}

TEST_F(PauseMenuTest, LeavingForTheMenuStaysInAGameThatCouldNotBeSavedAndSaysWhy) {
    LoadObjects(R"({"name": "PauseMenu", "template": "Assets/Game/Menus/PauseMenu"})", "Pause");
    Step();
    const PauseSettingsPanel& panel = *Find<PauseSettingsPanel>("PauseMenu/Settings");
    const int saveSteps = 3 + static_cast<int>(std::ceil(SaveManager::WriteAllowanceSeconds * 72));
    std::filesystem::remove(SaveState::GetSaveFilePath());
    {
        const DiskFault fault = DiskFault::ReadOnly();
        panel.ReturnToMenu->OnClick.Emit();
        Step(saveSteps);
    }
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("could not be written")));
    EXPECT_THAT(log.Take(LogLevel::Warning),
                Contains(AllOf(HasSubstr("You stay in the game"), HasSubstr("the save folder cannot be written"))));
    // Past the fade to the menu, which never began.
    Step(5 * 72);
    EXPECT_FALSE(Scenes::Find("MainMenu"));
    EXPECT_FALSE(std::filesystem::exists(SaveState::GetSaveFilePath()));

    // Once the folder takes writes again, the way out saves and leaves.
    panel.ReturnToMenu->OnClick.Emit();
    Step(saveSteps);
    EXPECT_TRUE(std::filesystem::exists(SaveState::GetSaveFilePath()));
    EXPECT_THAT(log.Take(LogLevel::Warning), ::testing::Not(Contains(HasSubstr("You stay in the game"))));
}

}
}
