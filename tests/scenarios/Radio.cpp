/*
 * Plays the balcony radio's calls from a save edited to hold an unfinished night scene. The
 * scenario answers that call, leaves for the main menu while the screen darkens, starts again and
 * expects the same scene to call. Two day scenes then queue up behind it, and the calls are
 * answered one by one, the names reported on finishing being compared with a snapshot of the
 * queue. Many of the waits rest on the global fade, which reads 1 when the view is clear.
 */
#include "core/hud/GlobalFade.h"
#include "engine/system/Files.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/menus/PauseMenu.h"
#include "game/story/BalconyRadio.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "scenarios/Balcony.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

#include <fmt/ranges.h>

namespace vessen::inline script {
namespace {

constexpr std::string_view Kitchen = "Platform_Act1_LaboratoryB";
const std::string Pause = "PauseMenu/Settings/";

/// Every room open, and a quit in the middle of the night half of the first act's bridge: the save taken as that
/// scene began still holds it, first in the radio's queue.
void BeginWithTheBridgeAtNight(const std::filesystem::path& dataFolder) {
    BeginWithRoomsOpen(dataFolder);
    const std::filesystem::path save =
        dataFolder / "UserData/UserData_RoomsOpen/SaveProfiles/SaveProfile_0/savestate.json";
    std::string state = Files::Read(save);
    const std::string_view version = R"("Version": "2")";
    // The edit is made on the text, so the version entry must be spelled just so, spaces included.
    // The new entry opens with a comma because it follows the version, and its value is JSON kept
    // inside a JSON string, hence the escaped quotes.
    state.insert(state.find(version) + version.size(),
                 R"(,
  "Main/Radio:BalconyRadio/ScenesToPlay": "[{\"Scene\":\"Assets/Dialogue/Act1/BalconyScenes/Act1Bridge2\",\"NightTime\":true}]")");
    Files::Write(save, state);
}

// The suffix tells a night scene from a day scene of the same name, so comparing these lists
// checks the time of day as well as the order.
std::vector<std::string> Queued() {
    std::vector<std::string> names;
    for (const BalconyRadio::RadioScene& scene : Radio().Queue())
        names.push_back(fmt::format("{}{}", scene.Scene->Identifier, scene.NightTime ? " (night)" : ""));
    return names;
}
float Fade() {
    return GlobalFade::FadeToBlack().Get();
}

/// From the console or the lift, out onto the balcony, stopping where its call light is in sight.
Routine GoWhereTheLightShows(Player& player) {
    co_await GoOntoTheBalcony(player);
    co_await player.Face(Radio().RedLightObject);
}

/// Up to the radio, and its knob pressed.
Routine Answer(Player& player) {
    co_await StandAtTheRadio(player);
    co_await player.LookAt(Find("Radio/Knob/Lit"));
    co_await PressTheKnob(player);
}

// Waits for both, as a scene may be found while the screen is still dark. Only the view of the
// name is copied, so its text must outlive the wait.
Routine Arrive(std::string_view scene) {
    co_await WaitUntil([scene] { return Scenes::Find(scene) && Fade() == 1.0f; }, "the next scene to fade in", 20.0f);
}

Routine Click(Player& player, std::string path) {
    co_await player.LookAt(Find(path));
    co_await player.Right.Click(Find(path));
}

}

VESSEN_SCENARIO(RadioCalls, .Name = "radio", .StartScene = MainScene, .Prepare = BeginWithTheBridgeAtNight) {
    co_await WaitForRoom();
    ExpectEqual(Queued(), std::vector<std::string>{"act1_bridge_2 (night)"}, "the queue after the quit");
    co_await GoWhereTheLightShows(player);
    Expect(Calling() && Radio().RedLightObject->IsActiveSelf(), "the radio to ring again after the quit");
    co_await Wait(0.4f);
    player.Shot("ring");

    // Back to the menu as the night falls: it must show, not stay dark.
    co_await Answer(player);
    co_await WaitUntil([] { return Fade() < 0.6f; }, "the night to begin falling", 15.0f);
    Expect(Radio().PlayingScene() && !Calling(), "the call to be answered");
    co_await player.Left.Press(Button::Menu);
    co_await Wait(0.5f);
    // Nothing is saved by night, and the way out says so.
    ExpectEqual(Find(Pause + "ReturnToMenu")->GetComponentInChildren<TextBlock>()->Text(),
                std::string(PauseSettingsPanel::LeavesUnsaved), "the way out by night");
    co_await player.LookAt(Find(Pause + "ReturnToMenu"));
    player.Shot("leaving");
    co_await Click(player, Pause + "ReturnToMenu");
    co_await Arrive("MainMenu");
    // Arrive has seen a clear view once; a second later it must still be clear, which shows that
    // the interrupted fall does not go on over the menu.
    co_await Wait(1.0f);
    ExpectEqual(Fade(), 1.0f, "the fade over the menu");
    player.Shot("menu");

    co_await Click(player, "Panels/Main/Start");
    co_await Arrive("Main");
    co_await WaitForRoom();
    Expect(VessenLightingManager::TimeOfDay() == TimeOfDay::Day, "day in the hub after the interrupted night");
    Expect(Calling(), "the interrupted night scene to call again");

    // A call that the story queues by day waits behind it. The game came back where it last saved: at the radio.
    co_await player.Teleport({0.0f, 0.0f, 9.9f});
    co_await player.Teleport({0.0f, 0.0f, 6.6f});
    co_await Ride(player, Kitchen);
    // Leaving the garden for the first time calls too.
    co_await WaitUntil([] { return std::ranges::count(Queued(), "travel_games") == 1; }, "the kitchen's call", 10.0f);
    // Kept as a copy because the queue is used up as the calls are answered; at the end it is the
    // order that the finished scenes must match.
    const std::vector<std::string> queued = Queued();
    ExpectEqual(fmt::format("{}", fmt::join(queued, ", ")), "act1_bridge_2 (night), reminiscence, travel_games",
                "the queue");

    std::vector<std::string> finished;
    // The handler writes to the list by reference, so the list is declared first and outlives the
    // subscription. It builds names the way Queued does, so that the two compare directly.
    const ScopedSubscription listening = Radio().OnSceneFinish.Subscribe([&](const BalconyRadio::RadioScene& scene) {
        finished.push_back(fmt::format("{}{}", scene.Scene->Identifier, scene.NightTime ? " (night)" : ""));
    });
    co_await GoWhereTheLightShows(player);
    co_await Answer(player);
    // Both conditions are needed: the fade still reads 1 before the fall begins, and the night may
    // be set while the screen is still dark.
    co_await WaitUntil([] { return VessenLightingManager::TimeOfDay() == TimeOfDay::Night && Fade() == 1.0f; },
                       "the night to come in", 20.0f);
    ExpectNear(player.Feet(), Radio().PlayerNighttimeSpawnLocation->Position(), 0.15f,
               "where the night puts the player");
    Expect(finished.empty() && Radio().PlayingScene(), "the night scene to be playing");
    co_await player.Face(Radio().GetTransform().TransformPoint({0.0f, 1.0f, 0.0f}));
    co_await WaitUntil([] { return !Speaking().empty(); }, "the night scene to be spoken", 10.0f);
    ExpectEqual(Speaking(), "act1_bridge_2", "the scene spoken by night");
    player.Shot("night");
    // The order matters: the screen darkens with the night still on and nothing reported as
    // finished, and by the time the finish is seen the day and the clear view must be back.
    co_await WaitUntil([] { return Fade() < 0.5f; }, "the night scene to end in a fade", 240.0f);
    Expect(VessenLightingManager::TimeOfDay() == TimeOfDay::Night && finished.empty(),
           "the fade to fall while it is night");
    co_await WaitUntil([&] { return !finished.empty(); }, "the night scene to end", 20.0f);
    Expect(VessenLightingManager::TimeOfDay() == TimeOfDay::Day && Fade() == 1.0f, "the day to be back");

    // Starts at 1 because the night scene, queued first, is done. The index is also the number of
    // scenes finished so far: in the round for 1, the last wait ends when the list of finished
    // scenes grows to 2.
    for (size_t answered = 1; answered < queued.size(); ++answered) {
        co_await WaitUntil(Calling, "the next call", 5.0f);
        co_await Answer(player);
        co_await WaitUntil([] { return Radio().PlayingScene(); }, "the call to be answered", 5.0f);
        if (answered == 1) {
            co_await WaitUntil([] { return !Speaking().empty(); }, "the call to be spoken", 10.0f);
            ExpectEqual(Speaking(), "reminiscence", "the scene spoken next");
            Expect(Fade() == 1.0f && VessenLightingManager::TimeOfDay() == TimeOfDay::Day,
                   "a day scene to play by day");
            player.Shot("answer");
        }
        co_await WaitUntil([&] { return finished.size() > answered; }, "the call to end", 240.0f);
    }
    ExpectEqual(finished, queued, "the scenes played");
    Expect(!Calling() && !Radio().HasNextScene(), "the radio to fall quiet");
}

}
