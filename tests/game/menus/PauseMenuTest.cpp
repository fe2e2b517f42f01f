/*
 * Leaves the game through the pause menu's button and checks that the save file, the log and the
 * button's own text agree, with saving on, off and failing. Each test loads the menu template,
 * emits the button's click and then steps past the time a write is allowed. A DiskFault makes the
 * folder read-only for as long as its block lasts. The last test measures instead whether the
 * failure notice hides a button from the player's eyes.
 */
#include "game/menus/PauseMenu.h"

#include "core/hud/HelpBubble.h"
#include "engine/ui/LayoutRect.h"
#include "game/menus/MenuWidgets.h"
#include "support/DiskFaults.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

using PauseMenuTest = RigTest;

TEST_F(PauseMenuTest, LeavingForTheMenuSavesOrSaysThatItWillNot) {
    LoadObjects(R"({"name": "PauseMenu", "template": "Assets/Game/Menus/PauseMenu"})", "Pause");
    // The menu is loaded once, ahead of the loop, and is found again after each Restart(). Both
    // passes run the same steps, so the difference in label, file and log comes from SetNoSaving()
    // alone.
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving);
        Restart();
        Step();
        SaveManager::Instance()->SetNoSaving(!saving);
        Step();
        const PauseSettingsPanel& panel = *Find<PauseSettingsPanel>("PauseMenu/Settings");
        EXPECT_EQ(panel.ReturnToMenu->Label->Text(),
                  saving ? PauseSettingsPanel::SavesAndLeaves : PauseSettingsPanel::LeavesUnsaved);

        // Without this a file from an earlier save would pass for one written by the button.
        std::filesystem::remove(SaveState::GetSaveFilePath());
        log.Take(LogLevel::Info);
        panel.ReturnToMenu->OnClick.Emit();
        // The write's allowance is rounded up to whole steps, with three added for the click to be
        // taken up and the result to be seen.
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
        // The fault must outlast the whole write allowance, so the stepping is inside the block.
        // Its end makes the folder writable again for the second attempt.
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
    // The warnings of the first attempt were taken from the log above, so a match here could only
    // come from this one.
    EXPECT_THAT(log.Take(LogLevel::Warning), ::testing::Not(Contains(HasSubstr("You stay in the game"))));
}

TEST_F(PauseMenuTest, TheNoticeOfAGameThatCouldNotBeSavedCoversNoButtonOfTheOpenMenu) {
    LoadObjects(R"({"name": "PauseMenu", "template": "Assets/Game/Menus/PauseMenu"})", "Pause");
    const int saveSteps = 3 + static_cast<int>(std::ceil(SaveManager::WriteAllowanceSeconds * 72));
    // Opened with the head level, and then looked at from above, straight on and from below.
    for (const float pitch : {-20.0f, 0.0f, 20.0f}) {
        SCOPED_TRACE(pitch);
        // The menu is opened with the head level in every pass, so that it stands in the same
        // place. The head is tilted only afterwards, which moves the notice's surroundings in view
        // but not the starting point.
        Body().Head = {{0.0f, SimulatedBody::EyeHeight, 0.0f}};
        Step();
        PauseMenu& menu = *Find<PauseMenu>("PauseMenu");
        menu.SetPaused(true);
        Body().Head = {{0.0f, SimulatedBody::EyeHeight, 0.0f}, Euler(pitch, 0.0f, 0.0f)};
        Step(36);
        {
            const DiskFault fault = DiskFault::ReadOnly();
            menu.SettingsPanel->ReturnToMenu->OnClick.Emit();
            Step(saveSteps);
        }
        log.TakeErrors();
        // Without a notice the loop below would have nothing to test and would pass on its own,
        // hence the assertion.
        const auto bubbles = FindObjectsOfType<HelpBubble>();
        ASSERT_FALSE(bubbles.empty());
        const Vector3 eyes = Rig().Head->GetTransform().Position();
        for (const Ref<MenuButton>& button : FindObjectsOfType<MenuButton>()) {
            const LayoutRect& rect = *button->GetComponent<LayoutRect>();
            const Rect area = rect.LocalRect();
            // The four corners and the centre stand for the whole button. They are in the button's
            // own plane and are turned into world positions before use.
            for (const Vector2& point : {area.Min(), area.Max(), area.Center(), Vector2(area.x, area.y + area.height),
                                         Vector2(area.x + area.width, area.y)}) {
                const Vector3 at = rect.GetTransform().TransformPoint(Vector3(point.x, point.y, 0.0f));
                for (const Ref<HelpBubble>& bubble : bubbles) {
                    const LayoutRect& body = *bubble->Bubble->GetComponentInChildren<LayoutRect>();
                    // Casts a ray from the eyes through the point and asks where it meets the
                    // notice's plane. No value means that it misses the plane; a value outside the
                    // rectangle means that it passes beside the notice. Only a hit inside counts
                    // as covered.
                    const std::optional<Vector2> onBubble = body.Project({eyes, Normalized(at - eyes)});
                    EXPECT_FALSE(onBubble && body.LocalRect().Contains(*onBubble))
                        << button->GetGameObject().Name() << " behind the notice";
                }
            }
        }
        menu.SetPaused(false);
        // Eleven seconds pass with the menu closed before the next tilt. The search above takes
        // every help bubble there is, so one left from this pass would be measured in the next as
        // well.
        Step(11 * 72);
    }
}
}
}
