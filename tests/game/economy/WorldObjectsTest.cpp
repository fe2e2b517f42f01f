/*
 * Checks what becomes of loose things that are moved, taken, summoned or dropped out of the world.
 * Each test loads its objects from JSON, moves one or lets it fall, and steps the world until the
 * effect shows. Only the two tests with falling things need LoadWorldWith, for the wallet and the
 * catch volume.
 */
#include "core/travel/SummonTarget.h"
#include "game/achievements/LocalAchievements.h"
#include "game/economy/Resource.h"
#include "game/plants/Inventory.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

class WorldObjectsTest : public ProfileTest {
protected:
    /// The player, the wallet and the catch volume far below, then the things given.
    void LoadWorldWith(std::string_view things) {
        // The fixed part ends in a comma, so the things given must hold at least one object.
        LoadObjects(R"({"template": "Assets/Core/Player/Player"}, {"template": "Assets/Game/Plants/Gardening"},
                       {"name": "Game", "components": {"LoopingManager": {}, "GameConfiguration": {}}}, )" +
                    std::string(things));
    }
};

TEST_F(WorldObjectsTest, AFenceReturnsAThingToWhereItsParentIsNow) {
    LoadObjects(
        R"({"name": "Shelf", "position": [1, 0, 0], "components": {"RespawnFence": {"Targets": ["Cup"], "FenceBounds": [[0, 0, 0], [2, 2, 2]]}},
                    "children": [{"name": "Cup", "position": [0, 0, 1], "components": {"Respawnable": {}}}]})");
    Transform& cup = Find("Shelf/Cup")->GetTransform();
    cup.SetParent(nullptr);
    // The cup's home is kept relative to the shelf: its offset (0, 0, 1), turned 90 degrees about
    // Up, becomes (1, 0, 0), and 10 + 1 gives the 11 below. Coming home does not make it a child
    // again.
    Find("Shelf")->GetTransform().SetPose({10, 0, 0}, AngleAxis(90.0f, Axis::Up));
    Step();
    EXPECT_VECTOR_NEAR(cup.Position(), Vector3(11, 0, 0), 1e-4f);
    EXPECT_FALSE(cup.Parent());
}

TEST_F(WorldObjectsTest, ASpawnerReplacesWhatWasTakenBeyondItsDistance) {
    LoadObjects(
        R"({"name": "Spawner", "children": [{"template": "Assets/Core/Hud/CircleLoading"}], "components": {"ObjectSpawner": {
                      "ToSpawn": "Assets/Game/Resources/Mush", "Loc_ToSpawn": ".", "LoadingCircle": "CircleLoading", "SpawnTime": 0.49, "SpawnKinematic": true}}})");
    Step();
    const Ref<Rigidbody> first = FindObjectOfType<Resource>()->GetComponent<Rigidbody>();
    // At exactly 0.25 from the spawner it still counts as in place, so 100 steps neither release
    // it nor start the loading circle.
    first->SetPosition({0.25f, 0.0f, 0.0f});
    Step(100);
    EXPECT_TRUE(first->IsKinematic());
    EXPECT_FALSE(Find("Spawner/CircleLoading")->IsActiveSelf());

    first->SetPosition({0.26f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(first->IsKinematic());
    EXPECT_TRUE(Find("Spawner/CircleLoading")->IsActiveSelf());
    // 0.49 seconds are 35.28 steps at 72 a second, so the 36th step is the first to pass them; one
    // was taken above, which leaves 35. The two resources are the taken one and its replacement.
    EXPECT_EQ(StepUntil([] { return FindObjectsOfType<Resource>().size() == 2; }), 35);
}

TEST_F(WorldObjectsTest, ASummonUnfreezes) {
    LoadObjects(R"({"name": "Hook", "children": [{"template": "Assets/Game/Plants/SeedPack",
                      "components": {"Rigidbody": {"IsKinematic": true}, "UnfreezeOnInteract": {"Summon": "Summonable"}}}]})");
    const Ref<Rigidbody> body = Find<Rigidbody>("Hook/SeedPack");
    Find<SummonTarget>("Hook/SeedPack/Summonable")->OnSummon.Emit();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(body->GetTransform().Parent());
}

TEST_F(WorldObjectsTest, SeedsThrownOutOfTheWorldReturnToTheWallet) {
    LoadWorldWith(R"({"template": "Assets/Game/Resources/CutPlantSeed", "position": [3, 0, 0]},
                   {"template": "Assets/Game/Resources/Mush", "position": [4, 0, 0]},
                   {"template": "Assets/Game/Plants/SeedPack", "position": [5, 0, 0],
                    "components": {"SeedPack": {"Resource": {"Number": 5, "Flavor": "CutPlantSeed"}}}})");
    const std::array thrown{Find("CutPlantSeed"), Find("Mush"), Find("SeedPack")};
    StepUntil([&] { return !thrown[0] && !thrown[1] && !thrown[2]; });
    // The loose seed adds 1 and the pack its 5. The equal total below shows that the mush added no
    // seeds of another kind.
    EXPECT_EQ(Inventory::Instance().Seeds[ResourceFlavor::CutPlantSeed], 6.0f);
    EXPECT_EQ(Inventory::Instance().Seeds.TotalCount(), 6.0f);
}

TEST_F(WorldObjectsTest, AKeyThrownOutOfTheWorldComesBackToWhereItLay) {
    LoadWorldWith(R"({"template": "Assets/Game/LevelSelect/Token", "position": [0, 1, 0]})");
    const Ref<Rigidbody> key = Find<Rigidbody>("Token");
    StepUntil([&] { return key->Position().y < -30.0f; });
    // Stops on the first step that finds the key back above zero, so its place and its zero
    // velocity are read before it falls again.
    StepUntil([&] { return key->Position().y > 0.0f; }, 30);
    EXPECT_VECTOR_NEAR(key->Position(), Vector3(0, 1, 0), 1e-4f);
    EXPECT_EQ(key->Velocity(), Vector3());
    EXPECT_TRUE(Service<LocalAchievements>().IsUnlocked("DropTokenOutWindow"));
}

}
}
