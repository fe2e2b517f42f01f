/*
 * Checks the economy's values and the objects made from them: how amounts round and print, how
 * collections move and save, which kinds have templates, and what survives a fall. Most tests work
 * on values directly or through the save store. The last one drops real templates on a floor and a
 * planter spot and steps the physics.
 */
#include "game/economy/Resource.h"

#include "engine/render/MeshRenderer.h"
#include "engine/text/VectorSprite.h"
#include "game/economy/ResourceCollection.h"
#include "game/economy/ResourceHelpers.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

using enum ResourceFlavor;

class ResourceTest : public ProfileTest {};

TEST_F(ResourceTest, TextsRoundHalvesToEven) {
    // Construction cuts towards zero, -1.7 to -1, while Round takes a half to the even neighbour,
    // 2.5 to 2.
    EXPECT_EQ(ResourceAmount(-1.7f, Mush).Number, -1.0f);
    EXPECT_EQ(ResourceAmount::Round(2.5f), 2);
    EXPECT_EQ(ResourceAmount::NumberToString(100000), "100000");
    // Above 100000 the plain number turns into a symbol, but the rich text of an amount still
    // spells it out.
    EXPECT_EQ(ResourceAmount::NumberToString(100001), "∞");
    EXPECT_EQ(ResourceAmount(100001, Mush).ToRichTextString(), R"(100001<sprite name="Mush">)");
    // An eighth per second is 7.5 a minute and rounds up to 8; three eighths is 22.5 and rounds
    // down to 22. Both halves go to the even number.
    EXPECT_EQ((ResourceRate{1.0f / 8, Mush}.RatePerMinute()), 8);
    EXPECT_EQ((ResourceRate{3.0f / 8, Mush}.ToRichTextString()), R"(22<sprite name="Mush">/min)");
}

TEST_F(ResourceTest, CollectionsGiveWholeAmountsInTheOrderTheyCame) {
    ResourceCollection source, target;
    // Less than one whole unit counts as empty, though the kind has been set.
    source.Set(Mush, 0.9f);
    EXPECT_TRUE(source.IsEmpty());
    source.Set(FuelCell, 2.7f);
    source.Set(Wheat, -1.5f);

    int changes = 0;
    const ScopedSubscription counting = target.OnChanged.Subscribe([&] { ++changes; });
    target.TransferFrom(source);
    EXPECT_EQ(changes, 3);
    // The source forgets its kinds entirely, including the 0.9 Mush that was too little to move.
    // The target gets whole units, cut towards zero, in the order they were set.
    EXPECT_THAT(source.Flavors(), IsEmpty());
    EXPECT_THAT(std::vector(target.begin(), target.end()),
                ElementsAre(ResourceAmount(2, FuelCell), ResourceAmount(-1, Wheat)));

    // Taking the last FuelCell leaves the kind listed at zero, so it keeps its place before Wheat.
    target.Remove({2, FuelCell});
    EXPECT_EQ(changes, 5);
    EXPECT_THAT(target.Flavors(), ElementsAre(FuelCell, Wheat));
}

TEST_F(ResourceTest, CollectionsHaveTwoSavedForms) {
    using enum SaveState::SerializationStrategy;
    ResourceCollection fruit;
    fruit.Set(PluckPlantFruit, 2.7f);
    LoadObjects(R"({"name": "Owner", "components": {"GameObjectSaving": {}}})");
    // The store writes on behalf of a current savable, so an owner has to be in place before Put
    // and Get.
    Store().CurrentSavable = Find<GameObjectSaving>("Owner");
    for (const auto& [form, json] : {std::pair(TypedJson, R"([{"Number":2.0,"Flavor":5}])"),
                                     std::pair(AmbitJson, R"({"serialized":[{"Number":2.0,"Flavor":5}]})")}) {
        // Only whole units are written, so 2.7 is saved and read back as 2, and the kind is stored
        // by its number.
        Store().Put("Fruit", fruit, form);
        EXPECT_EQ(Store().GetRawString("Fruit"), json);
        EXPECT_EQ(Store().Get<ResourceCollection>("Fruit", form).value()[PluckPlantFruit], 2.0f);
    }

    // With a kind listed twice, the plain list adds the entries, 2 + 3 = 5, while the wrapped form
    // keeps the last one, 3. Kinds may also be given by name here.
    const std::string twice = R"([{"Number": 2, "Flavor": "Mush"}, {"Number": 3, "Flavor": "Mush"}])";
    EXPECT_EQ(FromValue<ResourceCollection>(Value::Parse(twice))[Mush], 5.0f);
    EXPECT_EQ(FromValue<ResourceCollection>(Value::Parse(R"({"serialized": )" + twice + "}"))[Mush], 3.0f);
}

TEST_F(ResourceTest, EveryKindHasASpriteAndAllButFourALightTemplateOfThatKind) {
    for (const Enumerator& member : Enumerators<ResourceFlavor>()) {
        SCOPED_TRACE(member.Name);
        const auto kind = static_cast<ResourceFlavor>(member.Number);
        EXPECT_TRUE(VectorSprite::Named(member.Name));
        // A kind without a template gives null and logs an error. The check after the loop lists
        // exactly four of these in enumerator order, so a new kind needs a template or a place in
        // that list.
        if (const Ref<GameObject> prefab = ResourceHelpers::GetPrefab(kind)) {
            EXPECT_EQ(prefab->GetComponent<Resource>()->Flavor, kind);
            // Three indices make a triangle, so this allows at most 350 of them for the first mesh
            // found.
            EXPECT_LE(prefab->GetComponentInChildren<MeshRenderer>()->SharedMesh->Data().Indices.size() / 3, 350u);
        }
    }
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("No prefab set for this resource: [CookedCloneFruit]", HasSubstr("[Wheat]"),
                            HasSubstr("[CookedWheat]"), HasSubstr("[CookedCutPlantFruit]")));
}

TEST_F(ResourceTest, FloorsAndPlanterSpotsSpareOnlySeedsAndMedicines) {
    struct Case {
        const char* Template;
        bool Forced, OnSpot, Survives;
    };
    LoadObjects(
        R"({"name": "Floor", "components": {"BoxCollider": {"Size": [9, 0.1, 9]}, "FloorCollisionCallbacks": {}}},
                   {"template": "Assets/Game/Plants/PlanterSpot", "position": [0, 1, 0]})");
    // A whole seed survives the floor unless it is forced, but a seed fragment does not. On the
    // planter spot a fruit is destroyed and a medicine stays.
    for (const Case& each : {Case{"Mush", false, false, false},
                             {"CutPlantSeedFragment", false, false, false},
                             {"CutPlantSeed", false, false, true},
                             {"CutPlantSeed", true, false, false},
                             {"PluckPlantFruit", false, true, false},
                             {"MedicineA", false, true, true}}) {
        const Ref<GameObject> thing =
            Instantiate(ResourceHelpers::GetPrefab(FromValue<ResourceFlavor>(each.Template)),
                        {.Position = each.OnSpot ? Vector3(0.0f, 1.2f, 0.0f) : Vector3(2.0f, 0.2f, 0.0f)});
        thing->GetComponent<Resource>()->ForceDestroyOnFloor = each.Forced;
        Step(20);
        EXPECT_EQ(static_cast<bool>(thing), each.Survives) << each.Template;
        // Survivors must be gone before the next case, or they would lie where the next thing
        // lands.
        DestroyImmediate(thing);
    }
}

}
}
