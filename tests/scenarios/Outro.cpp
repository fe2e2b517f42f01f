/*
 * Sits the player through the outro: the hands must be hidden, the gaze turns between timed shots,
 * then the log is read and the main menu has to take the outro's place.
 */
#include "core/hud/GlobalFade.h"
#include "core/player/RealPlayer.h"
#include "engine/render/Renderer.h"
#include "scenarios/Launch.h"
#include "script/Scenario.h"

namespace vessen::inline script {

VESSEN_SCENARIO(OutroScenario, .Name = "outro", .StartScene = "Assets/Game/Outro/Outro") {
    const std::vector<Ref<Renderer>>& hands = RealPlayer::Instance()->HandRenderers;
    Expect(std::ranges::none_of(hands, [](const Ref<Renderer>& hand) { return hand->IsEnabled(); }),
           "the hands to be hidden");
    co_await player.LookAt(player.HeadPosition() + Vector3(0.0f, -0.1f, 1.0f));
    co_await Wait(4.0f);
    player.Shot("sailing");
    co_await Wait(4.0f);
    player.Shot("title");
    co_await player.LookAt(player.HeadPosition() + Vector3(-0.3f, -0.15f, 1.0f));
    co_await Wait(8.0f);
    player.Shot("away");

    co_await ReadTheKeepersLog(player);
    co_await WaitUntil([] { return static_cast<bool>(Scenes::Find("MainMenu")); }, "the main menu", 30.0f);
    // Asked once the menu is found, so it shows that the menu has replaced the outro and was not
    // loaded beside it.
    Expect(!Scenes::Find("Outro"), "the outro to have gone");
    co_await Wait(1.0f);
    player.Shot("menu");
}

}
