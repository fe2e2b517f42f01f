#include "Load.h"

#include "core/clock/LoopingManager.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody.h"
#include "game/platforms/PlatformAssistantLimit.h"
#include "game/platforms/PlatformContent.h"
#include "script/Cloning.h"
#include "script/Rooms.h"

#include <numbers>

namespace vessen {
namespace {

constexpr Vector3 TrayCentre{0.0f, 0.95f, -0.2f};  // of its floor
constexpr float StandingRadius = 0.95f;            // m from the tray's centre
constexpr float StirRadius = 0.15f;                // m
constexpr float StirHeight = 0.08f;                // m above the tray's floor
constexpr float FruitSpacing = 0.12f;              // m
constexpr int FruitPerRow = 10;
/// The room's way out, which its aisle leads to.
constexpr Vector3 Walkway{0.0f, 0.0f, 6.6f};
/// Just outside the ring of clones, within the play space that they were recorded in; and where all of it is seen.
constexpr Vector3 Doorstep{0.0f, 0.0f, 1.45f}, Viewpoint{0.0f, 0.0f, 3.6f};
constexpr float FullTurn = 2.0f * std::numbers::pi_v<float>;

/// A level unit vector, so many turns round from +Z.
Vector3 Heading(float turns) {
    return {std::sin(turns * FullTurn), 0.0f, std::cos(turns * FullTurn)};
}

/// A circle a measure, which ends where it began.
Routine Stir(Hand& hand, int measures) {
    const Vector3 middle = hand.Position() - Heading(0.0f) * StirRadius;
    const float measure = static_cast<float>(LoopingManager::FramesPerMeasure()) * Time::FixedDeltaTime();
    const float circles = static_cast<float>(measures);
    co_await hand.Follow([middle, circles](float along) { return middle + Heading(along * circles) * StirRadius; },
                         0.9f * measure * circles);
}

/// Where the clone stands, so many turns round the tray. Each later group of the first clones' number stands between
/// those before it.
float Place(int clone, Load load) {
    const int groups = (std::max(load.MoreClones, load.Clones) + load.Clones - 1) / load.Clones;
    const int group = clone / load.Clones, inGroup = clone % load.Clones;
    return (static_cast<float>(inGroup) + static_cast<float>(group) / static_cast<float>(groups)) /
           static_cast<float>(load.Clones);
}

Routine RecordStirrer(Player& player, float turns, int measures) {
    const Vector3 outward = Heading(turns), aside = Heading(turns + 0.25f) * 0.18f;
    const Vector3 start = TrayCentre + outward * 0.45f + Axis::Up * StirHeight + Heading(0.0f) * StirRadius;
    co_await player.WalkTo(TrayCentre + outward * StandingRadius);
    co_await player.LookAt(TrayCentre);
    co_await player.Left.Reach(start + aside);
    co_await player.Right.Reach(start - aside);
    co_await Record(player, Together(Stir(player.Left, measures), Stir(player.Right, measures)));
}

Routine RecordStirrers(Player& player, Load load, int first, int end, int measures) {
    co_await ChooseLength(player, measures);
    for (int i = first; i < end; ++i)
        co_await RecordStirrer(player, Place(i, load), measures);
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await player.WalkTo(Doorstep);
    co_await player.Teleport(Viewpoint);
    co_await player.Face(TrayCentre);
}

void FillTray(int count) {
    const Ref<GameObject> fruit = Assets::Load<GameObject>("Assets/Game/Resources/PluckPlantFruit");
    const Ref<GameObject> tray =
        Instantiate(Assets::Load<GameObject>("Assets/Dev/Bench/Tray"), {.Position = TrayCentre});
    tray->SetName("Tray");
    const Vector3 corner = TrayCentre + Vector3(-0.5f, 0.0f, -0.5f) * (FruitSpacing * (FruitPerRow - 1));
    for (int i = 0; i < count; ++i) {
        const int layer = i / (FruitPerRow * FruitPerRow);
        // Every other layer is shifted, so that it tumbles into the one below.
        const Vector3 cell = Vector3(i % FruitPerRow, layer + 1, i / FruitPerRow % FruitPerRow) +
                             Vector3(0.3f, 0.0f, 0.2f) * static_cast<float>(layer % 2);
        Instantiate(fruit, {.Parent = tray->GetTransform(), .Position = corner + cell * FruitSpacing})
            ->GetComponent<Rigidbody>()
            ->SetSleepThreshold(0.0f);
    }
}

}

Routine SetUp(Player& player, Load load) {
    co_await WaitForRoom();
    co_await RecordStirrers(player, load, 0, load.Clones, load.Measures);
    FillTray(load.Fruit);
}

Routine AddMoreClones(Player& player, Load load) {
    // The play space stands where it stood while the first were recorded, once it is turned back to face +Z.
    co_await player.Teleport(Doorstep);
    co_await player.Face(player.HeadPosition() + Axis::Forward);
    // A room takes no more than a player is allowed; the crowd is for measuring what more would cost.
    CurrentRoom().Content()->GetComponent<PlatformAssistantLimit>()->MaxAssistantCount = load.MoreClones;
    co_await RecordStirrers(player, load, load.Clones, load.MoreClones, load.CrowdMeasures);
}

Routine LeaveTray(Player& player) {
    co_await player.Teleport(Walkway);
    co_await GoToLift(player);
}

Routine ReturnToTray(Player& player) {
    co_await player.Teleport(Walkway);
    co_await player.Teleport(Viewpoint);
    co_await player.Face(TrayCentre);
}

void ExpectIntact(Load load, int clones) {
    const auto isAwake = [](const Ref<Rigidbody>& body) { return !body->IsSleeping(); };
    ExpectEqual(std::ranges::count_if(Find("Tray")->GetComponentsInChildren<Rigidbody>(), isAwake), load.Fruit,
                "the fruit awake in the tray");
    ExpectEqual(std::ssize(CurrentRoom().Assistants()), clones, "the room's clones");
}

}
