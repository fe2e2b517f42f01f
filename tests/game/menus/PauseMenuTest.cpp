#include "game/menus/PauseMenu.h"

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

}
}
