/*
 * Watches the crossing of a new game and checks its order: night and hidden hands, the told scene,
 * the swap to the balcony deck in the dark, the fade in, and the controls. The routine waits on
 * each event in turn, so a step that comes too early or too late fails its check. The scenario
 * runs it, then looks at the ferry, looks away so that it can vanish, and tries a teleport.
 */
#include "scenarios/PreIntro.h"
#include "core/harness/GameHarness.h"
#include "core/hud/GlobalFade.h"
#include "core/player/RealPlayer.h"
#include "core/travel/TeleportTool.h"
#include "engine/render/Renderer.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/story/PreIntro.h"
#include "game/story/Tutorial.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

const Vector3 HandOverPoint{0.0f, 0.0f, 13.4f};

bool HandsShown() {
    const std::vector<Ref<Renderer>>& hands = RealPlayer::Instance()->HandRenderers;
    return std::ranges::all_of(hands, [](const Ref<Renderer>& hand) { return hand->IsEnabled(); });
}

// Not the opposite of the check above: with one hand shown and the other hidden, both are false.
bool HandsHidden() {
    const std::vector<Ref<Renderer>>& hands = RealPlayer::Instance()->HandRenderers;
    return std::ranges::none_of(hands, [](const Ref<Renderer>& hand) { return hand->IsEnabled(); });
}

bool TeleportEnabled() {
    return TeleportTool::Instance()->IsEnabled();
}

// Measured over the floor, leaving the head's height out. A head at (0, 1.6, 13.4) is at distance
// 0.
float FromHandOver(const Player& player) {
    const Vector3 head = player.HeadPosition();
    return Distance(Vector2(head.x, head.z), Vector2(HandOverPoint.x, HandOverPoint.z));
}

bool Telling() {
    const Ref<DialogueSceneAsset> playing = DialogueManager::Instance()->PlayingScene();
    // Between scenes nothing is playing, so the reference is tested before its identifier is read.
    return playing && playing->Identifier == "pre_intro";
}

}

Routine WatchThePreIntro(Player& player) {
    co_await WaitUntil([] { return Find<PreIntroFlow>("PreIntroFlow")->IsStarted(); }, "the crossing to begin");
    const double began = GameHarness::FixedTime();
    const Ref<PreIntroTimeline> timeline = Find<PreIntroTimeline>("PreIntro/Timeline");
    Expect(!IsTutorialComplete(), "a new game not to count the opening as done");
    Expect(HandsHidden(), "the hands to be hidden");
    Expect(!TeleportEnabled(), "the teleport tool to be off");
    // Shows that the swap has a real distance to cover, so the closeness checked after it means
    // something.
    Expect(FromHandOver(player) > 1000.0f, "the player to be far from the hub");

    co_await Wait(2.0f);
    Expect(VessenLightingManager::TimeOfDay() == TimeOfDay::Night, "the night");
    player.Shot("jetty");
    co_await player.LookAt(player.HeadPosition() + Vector3(-0.35f, -0.05f, 1.0f));
    player.Shot("tree");
    co_await player.LookAt(player.HeadPosition() + Vector3(1.0f, -0.5f, 0.3f));
    player.Shot("ferry");
    co_await player.LookAt(player.HeadPosition() + Vector3(-1.0f, -0.3f, 0.4f));
    player.Shot("reeds");
    co_await player.LookAt(player.HeadPosition() + Axis::Forward);

    // The looks and shots above have to be over before the scene starts, or the time measured next
    // would come out too long.
    co_await WaitUntil(Telling, "the crossing's scene to be told", 10.0f);
    // The start and the scene are both noticed by polling, so the tolerance is one and a half
    // fixed steps.
    ExpectNear(static_cast<float>(GameHarness::FixedTime() - began), PreIntroFlow::SecondsBeforeScene,
               1.5f * Time::FixedDeltaTime(), "the seconds before the scene");
    co_await Wait(20.0f);
    Expect(HandsHidden(), "the hands to stay hidden while it is told");
    player.Shot("told");
    // Down at the water, where Ottaro's ferry will lie below the balcony.
    co_await player.LookAt(player.HeadPosition() + Vector3(0.2f, -1.2f, 0.7f));

    co_await WaitUntil([] { return !Telling(); }, "the scene to end", 65.0f);
    // Checked right as the scene ends, to catch a swap that cuts it short.
    Expect(!timeline->HasSwapped(), "the swap to wait for the scene's end");
    co_await WaitUntil([&] { return timeline->HasSwapped(); }, "the swap", 5.0f);
    Expect(FromHandOver(player) < 0.01f, "the head over the hand-over point after the swap");
    // The fade's value runs from 0 for black to 1 for a clear view, as the waits below for more
    // than 0.5 and for 1 show.
    Expect(GlobalFade::FadeToBlack().Get() < 0.01f, "the swap to be made in the dark");
    co_await WaitUntil([&] { return !timeline->PreIntroRoot; }, "the crossing to be cleared away", 1.0f);
    // The player is already on the deck here, but the hands must not appear before the teleport
    // tool is on.
    Expect(!HandsShown(), "the hands to wait for the controls");
    co_await WaitUntil([] { return GlobalFade::FadeToBlack().Get() > 0.5f; }, "the deck to show", 3.0f);
    player.Shot("fading-in");

    co_await WaitUntil(TeleportEnabled, "the controls to be handed over", 5.0f);
    Expect(HandsShown(), "the hands to show");
    ExpectNear(player.Feet().y, HandOverPoint.y, 0.01f, "the feet on the deck");
    Expect(FromHandOver(player) < 0.01f, "the head over the hand-over point");
    co_await WaitUntil([] { return GlobalFade::FadeToBlack().Get() == 1.0f; }, "the deck to fade in", 2.0f);
}

VESSEN_SCENARIO(PreIntroScenario, .Name = "pre-intro", .StartScene = MainScene, .FromTheBeginning = true) {
    co_await WatchThePreIntro(player);
    player.Shot("deck");
    // Held from before it vanishes, so that the same reference can show first that the ferry is
    // there and later that it has gone.
    const Ref<GameObject> ferry = Find("PreIntro/Ferry");
    co_await player.LookAt(ferry->GetTransform().Position());
    player.Shot("ferry-below");
    co_await Wait(1.0f);
    Expect(static_cast<bool>(ferry), "the ferry to stay while the player looks at it");
    // Up and backwards, which takes the ferry below out of view; it may go only while unseen.
    co_await player.LookAt(player.HeadPosition() + Vector3(0.0f, 1.0f, -0.8f));
    co_await Wait(0.5f);
    Expect(!ferry, "the ferry to have gone while the player looked up");
    player.Shot("crown");
    co_await player.Face(player.HeadPosition() + Axis::Back);
    player.Shot("doors");
    // The controls work: a step towards the doors.
    co_await player.Teleport({0.6f, 0.0f, 11.6f});
    Expect(Distance(player.Feet(), Vector3(0.6f, 0.0f, 11.6f)) < 0.3f, "the teleport to have moved the player");
}

}
