/*
 * Drives the developer window in a running hub through the inputs a player has, a stick click, the
 * room dropdown and a keyboard, and checks what the window shows and sets off. The fixture starts
 * with the hub closed, so each test calls OpenHub() first and settles there whether the window is
 * allowed. With leave, the tests reach the window through its singleton; without it, the object is
 * looked up by name and must stay inactive.
 */
#include "game/menus/DeveloperWindow.h"
#include "core/serialization/SaveManager.h"
#include "engine/input/DeviceStates.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformTransition.h"
#include "game/presentation/RunningHubTest.h"

namespace vessen {
namespace {

class DeveloperWindowTest : public RunningHubTest {
protected:
    DeveloperWindowTest() : RunningHubTest(Closed{}) {}

    // The setting is written and the keyboard added before Open(), so both are in place when the
    // hub starts. Without leave nothing is written, which tests the default.
    void OpenHub(bool allowed) {
        if (allowed)
            WriteSettings("VessenCoreSettings", R"({"AllowDeveloperWindow": true})");
        keyboard = &InputSystem::Get().AddDevice(Layouts::Keyboard, {});
        Open();
    }
    static DeveloperWindow& Window() { return *DeveloperWindow::Instance(); }
    void Show() {
        headset->Body.Left.StickClick = true;
        Step();
        headset->Body.Left.StickClick = false;
        Step();
    }
    /// Whether the Study's key starts the lift.
    bool StudyKeyRides() {
        // A key press takes two queued states with a step after each, one down and one up. The
        // answer is read after the release, so the ride must still be under way by then.
        KeyboardState keys;
        keys.Set(Key::Digit8, true);
        keyboard->Queue(keys);
        Step();
        keyboard->Queue(KeyboardState{});
        Step();
        return PlatformTransition::Instance()->ChangingPlatforms();
    }

    InputDevice* keyboard = nullptr;
};

TEST_F(DeveloperWindowTest, TheStickShowsItAndItsConsoleKeepsTheLatestLinesWithTheirIcons) {
    OpenHub(true);
    EXPECT_FALSE(Window().GetGameObject().IsActiveSelf());
    Show();
    ASSERT_TRUE(Window().GetGameObject().IsActiveSelf());
    const size_t kept = Window().ConsoleLines.size();
    for (size_t i = 1; i <= kept + 2; ++i) {
        const std::string message = fmt::format("(Test) Message {}\nwith more below", i);
        if (i == kept)
            Log::Error("{}", message);
        else if (i == kept + 1)
            Log::Warning("{}", message);
        else
            Log::Info("{}", message);
    }
    Step();
    // The expected text stops at the line break: the console shows the first line of a message and
    // drops the rest.
    for (size_t line = 0; line < kept; ++line)
        EXPECT_EQ(Window().ConsoleLines[line].Message->Text(), fmt::format("(Test) Message {}", line + 3));
    const auto icon = [&](size_t line) { return Window().ConsoleLines[line].Icon; };
    EXPECT_EQ(icon(kept - 3)->Sprite(), Window().ErrorIcon);
    EXPECT_EQ(icon(kept - 2)->Sprite(), Window().WarningIcon);
    EXPECT_FALSE(icon(kept - 1)->IsEnabled());
    log.TakeErrors();
    log.Take(LogLevel::Warning);
}

TEST_F(DeveloperWindowTest, AJumpToASecondActRoomOpensItsAct) {
    OpenHub(true);
    Show();
    UiDropdown& rooms = *Window().PlatformDropdown;
    const auto fields = std::ranges::find(rooms.Options(), "Platform_Act2_Fields");
    ASSERT_NE(fields, rooms.Options().end());
    // The dropdown's value is an index into its options, so the iterator's distance from the
    // beginning selects the room.
    rooms.SetValue(static_cast<int>(fields - rooms.Options().begin()));
    Window().OnClickSwitchPlatform();
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveState.GetGlobal<bool>("FrogBeastIncomplete"), false);
    StepUntil([] { return PlatformManager::Instance()->CurrentPlatform->Name() == "Platform_Act2_Fields"; });
}

TEST_F(DeveloperWindowTest, WithoutLeaveTheControllerGoesAtOnce) {
    OpenHub(false);
    EXPECT_FALSE(Find("DeveloperWindow")->IsActiveSelf());
    EXPECT_FALSE(StudyKeyRides()) << "the keyboard's shortcuts go with it";
}

TEST_F(DeveloperWindowTest, WithLeaveTheKeyboardRidesTheLift) {
    OpenHub(true);
    EXPECT_TRUE(StudyKeyRides());
}

}
}
