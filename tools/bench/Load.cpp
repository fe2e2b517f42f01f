#include "Load.h"

#include "core/clock/LoopingManager.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody.h"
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
constexpr float FullTurn = 2.0f * std::numbers::pi_v<float>;

/// A level unit vector, so many turns round from +Z.
Vector3 Heading(float turns) {
    return {std::sin(turns * FullTurn), 0.0f, std::cos(turns * FullTurn)};
}

/// One circle, which ends where it began.
Routine Stir(Hand& hand) {
    const Vector3 middle = hand.Position() - Heading(0.0f) * StirRadius;
    const float measure = static_cast<float>(LoopingManager::FramesPerMeasure()) * Time::FixedDeltaTime();
    co_await hand.Follow([middle](float along) { return middle + Heading(along) * StirRadius; }, 0.9f * measure);
}

Routine RecordStirrer(Player& player, float turns) {
    const Vector3 outward = Heading(turns), aside = Heading(turns + 0.25f) * 0.18f;
    const Vector3 start = TrayCentre + outward * 0.45f + Axis::Up * StirHeight + Heading(0.0f) * StirRadius;
    co_await player.WalkTo(TrayCentre + outward * StandingRadius);
    co_await player.LookAt(TrayCentre);
    co_await player.Left.Reach(start + aside);
    co_await player.Right.Reach(start - aside);
    co_await Record(player, Together(Stir(player.Left), Stir(player.Right)));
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
    co_await ChooseLength(player, 1);
    for (int i = 0; i < load.Clones; ++i)
        co_await RecordStirrer(player, static_cast<float>(i) / static_cast<float>(load.Clones));
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await player.Teleport(Vector3(0.0f, 0.0f, 3.6f));
    co_await player.Face(TrayCentre);
    FillTray(load.Fruit);
}

void ExpectIntact(Load load) {
    const auto isAwake = [](const Ref<Rigidbody>& body) { return !body->IsSleeping(); };
    ExpectEqual(std::ranges::count_if(Find("Tray")->GetComponentsInChildren<Rigidbody>(), isAwake), load.Fruit,
                "the fruit awake in the tray");
    ExpectEqual(std::ssize(CurrentRoom().Assistants()), load.Clones, "the room's clones");
}

}
