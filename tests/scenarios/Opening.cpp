#include "core/assistants/CloningTool.h"
#include "core/harness/GameHarness.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/SaveManager.h"
#include "core/travel/TeleportTool.h"
#include "engine/system/Log.h"
#include "game/level_select/LevelToken.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/menus/PauseMenu.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/story/PreIntro.h"
#include "game/story/Tutorial.h"
#include "game/story/TutorialFlow.h"
#include "scenarios/Menus.h"
#include "scenarios/Nursery.h"
#include "scenarios/PreIntro.h"
#include "scenarios/Tutorial.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

/// How many times the game has saved itself so far.
struct SaveCounter {
    int Saves = 0;
    ScopedSubscription Listening = Log::OnMessage().Subscribe(
        [this](const LogEntry& entry) { Saves += entry.Message.starts_with("(SaveManager) Saving the game."); });
};

bool Shown(const Ref<LevelToken>& key) {
    return key && key->GetGameObject().IsActiveInHierarchy();
}

/// The two keys that the opening leaves on the console: the Garden's and the frog's.
bool KeysShown() {
    const MainSceneObjectReferences& hub = *MainSceneObjectReferences::Instance();
    return Shown(hub.GardenToken) && Shown(hub.FrogBeastToken);
}

/// From the pause menu, which writes the choice into the profile at once, though the tutorial saves nothing else.
Routine TurnTheSubtitlesOn(Player& player) {
    const Path profile = SaveState::GetSaveFilePath(GameHarness::Instance()->SaveProfileFolder);
    Expect(!std::filesystem::exists(profile) || Files::Read(profile).find(R"("Subtitles")") == std::string::npos,
           "no subtitle setting in the profile yet");
    co_await player.Left.Press(Button::Menu);
    co_await Wait(0.5f);
    co_await Click(player, "PauseMenu/Settings/Subtitles/Small");
    player.Shot("pause-menu");
    Expect(Files::Read(profile).find(R"("Subtitles")") != std::string::npos, "the subtitle setting in the profile");
    co_await Click(player, "PauseMenu/Settings/Resume");
    Expect(!PauseMenu::Instance()->IsGamePaused(), "Resume to close the menu");
}

}

// A stranger's first minutes: from the menu's "New Game", with the settings as they come, through the crossing, the
// balcony doors and the nursery's two puzzles, until the windows open on the first day.
VESSEN_SCENARIO(Opening, .Name = "opening", .StartScene = FirstScene, .FromTheBeginning = true) {
    const SaveCounter saves;
    co_await Arrive("MainMenu");
    ExpectText(Start, "New Game");
    co_await Click(player, Start);
    co_await WaitUntil([] { return static_cast<bool>(Scenes::Find("Main")); }, "the hub to load", 20.0f);
    co_await WatchThePreIntro(player);
    Expect(!Shown(MainSceneObjectReferences::Instance()->GardenToken) &&
               !Shown(MainSceneObjectReferences::Instance()->FrogBeastToken),
           "the keys to wait for the day");
    co_await ThroughTheBalconyDoors(player);
    co_await TurnTheSubtitlesOn(player);
    co_await SolveTheNursery(player);

    co_await WaitUntil(IsTutorialComplete, "the window timeline to finish the tutorial", 15.0f);
    ExpectEqual(saves.Saves, 0, "the saves made before the tutorial was over");
    Expect(VessenLightingManager::TimeOfDay() == TimeOfDay::Day, "the day");
    Expect(KeysShown(), "both keys on the console");
    co_await WaitUntil([&] { return saves.Saves == 1; }, "the save that ends the tutorial", 2.0f);
    co_await player.Face(Find("Console/GardenToken"));
    player.Shot("keys");
    co_await player.LookAt(Vector3(0.0f, 4.0f, 12.0f));
    player.Shot("day");

    co_await player.Restart();
    co_await Continue(player);
    Expect(TutorialFlow::Instance()->IsFinished(), "the tutorial to have ended at once");
    Expect(Find<PreIntroFlow>("PreIntroFlow")->IsFinished(), "the crossing to have ended at once");
    Expect(VessenLightingManager::TimeOfDay() == TimeOfDay::Day, "the day after the restart");
    Expect(TeleportTool::Instance()->IsEnabled(), "the controls after the restart");
    Expect(RealPlayer::Instance()->GetComponent<CloningTool>()->EnableCloning, "the gloves after the restart");
    Expect(!SaveManager::Instance()->NoSavingAllowed(), "saving after the restart");
    Expect(KeysShown(), "both keys after the restart");
    player.Shot("restarted");
}

}
