/*
 * Checks how JSON assets, templates and scenes become live objects: inheritance, nesting,
 * overrides, references, copying, error reports, reading ahead and the release of memory. Two
 * small registered types, an asset and a component that refers to assets, to others of its kind
 * and to event targets, give the loader each sort of field to fill. The fixture writes the asset
 * and template files that most tests build on, and each test adds its own scene text, loads it and
 * looks at the resulting objects.
 */
#include "support/EngineTest.h"

#include "engine/assets/ScenePreparation.h"
#include "engine/system/Memory.h"

namespace vessen::inline tests {
namespace {

enum class Pitch { Low, High };
VESSEN_ENUM(Pitch, Low, High);

struct Alloy : Asset {
    float Ring = 0, Weight = 0;

    static void Describe(TypeInfo<Alloy>& type) { type.Field("Ring", &Alloy::Ring).Field("Weight", &Alloy::Weight); }
};

struct Gong : Component {
    Pitch Note = Pitch::Low;
    float Volume = 1;
    Ref<Alloy> Metal;
    std::vector<Ref<Gong>> Others;
    Event<float> OnStruck;

    void SetVolume(float value) { Volume = value; }

    // The quoted names are the keys used in the JSON below. SetVolume is registered too, because
    // the OnStruck entry in the template names it as text.
    static void Describe(TypeInfo<Gong>& type) {
        type.Field("Note", &Gong::Note)
            .Field("Volume", &Gong::Volume)
            .Field("Metal", &Gong::Metal)
            .Field("Others", &Gong::Others)
            .Field("OnStruck", &Gong::OnStruck)
            .Method("SetVolume", &Gong::SetVolume);
    }
};

VESSEN_REGISTER(Alloy);
VESSEN_REGISTER(Gong);

class Content : public EngineTest {
protected:
    Content() {
        // Thin takes what it doesn't state from Brass, so it ends with Ring 2 and Weight 1.
        WriteAsset("Assets/Test/Alloys.assets", R"({
            "Brass": {"$type": "Alloy", "Ring": 2, "Weight": 3},
            "Thin": {"$base": "Assets/Test/Alloys/Brass", "Weight": 1}})");
        // "/Small" is looked up from the root of this template, so each instance finds its own
        // child, however deeply it is nested.
        WriteAsset("Assets/Test/Pair.template", R"({
            "components": {"Gong": {"Others": ["/Small"], "OnStruck": [{"target": "Small:Gong", "method": "SetVolume"}]}},
            "children": [{"name": "Small", "components": {"Gong": {"Note": "High", "Metal": "Assets/Test/Alloys/Thin"}}},
                         {"name": "Spare"}]})");
    }
};

TEST_F(Content, TemplatesNestWithOverridesAndTheirOwnReferences) {
    // The second copy is turned by 90 degrees about the origin, which carries (0, 0, 1) to (1, 0,
    // 0). It gets the name Pair2, by which the overrides below reach it.
    WriteAsset("Assets/Test/Rack.template", R"({"children": [
        {"template": "Assets/Test/Pair", "position": [0, 0, 1], "repeat": {"count": 2, "turn": [0, 90, 0]}}]})");
    // A null override removes the child, while an object changes just the fields it lists, so
    // Small keeps its Note and Metal. "/Alone" is resolved in the text that holds the override,
    // not in the template.
    LoadObjects(R"({"template": "Assets/Test/Rack", "overrides": {
                       "Pair2/Spare": null,
                       "Pair2/Small": {"components": {"Gong": {"Volume": 0.5, "Others": ["/Alone"]}}}}},
                   {"name": "Alone", "components": {"Gong": {"Metal": {"$type": "Alloy", "Ring": 7}}}})");

    const Ref<Gong> small = Find<Gong>("Rack/Pair2/Small");
    EXPECT_THAT(Find<Gong>("Rack/Pair2")->Others, ElementsAre(small));
    EXPECT_THAT(small->Others, ElementsAre(Find<Gong>("Alone")));
    EXPECT_TRUE(small->Note == Pitch::High && small->Volume == 0.5f);
    EXPECT_TRUE(small->Metal->Ring == 2 && small->Metal->Weight == 1);
    EXPECT_EQ(Find<Gong>("Rack/Pair/Small")->Volume, 1);
    EXPECT_EQ(Find<Gong>("Alone")->Metal->Ring, 7);
    EXPECT_FALSE(Find("Rack/Pair2")->GetTransform().Find("Spare"));
    EXPECT_VECTOR_NEAR(small->GetTransform().Position(), Axis::Right, 1e-5f);
}

TEST_F(Content, AnOverrideMayRemoveWhatOnlyReplacedFieldsNamed) {
    // Small is named by the template's Others and OnStruck. Both are replaced here, so nothing
    // still refers to it when it is removed; "." stands for the object itself.
    LoadObjects(R"({"template": "Assets/Test/Pair", "overrides": {"Small": null},
                    "components": {"Gong": {"Others": ["."], "OnStruck": []}}})");
    EXPECT_THAT(Find<Gong>("Pair")->Others, ElementsAre(Find<Gong>("Pair")));
}

TEST_F(Content, ACopyRefersToItselfAndSharesTheRest) {
    const Ref<Gong> original = Assets::Load<Gong>("Assets/Test/Pair");
    const Ref<Gong> first = Instantiate(original, {.Position = Vector3(1, 2, 3)});
    // Others now holds one reference inside the copied hierarchy and one outside it. The next copy
    // must redirect the first to its own child and keep the second as it is.
    first->Others.push_back(original);
    const Ref<Gong> second = Instantiate(first);
    second->OnStruck.Emit(0.25f);

    EXPECT_TRUE(!original->HasWoken() && second->HasWoken());
    EXPECT_EQ(second->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_THAT(second->Others, ElementsAre(second->GetTransform().Find("Small")->GetComponent<Gong>(), original));
    // The event target was redirected as well: emitting on the second copy changes its own child
    // and leaves the first copy's at 1.
    EXPECT_EQ(second->Others[0]->Volume, 0.25f);
    EXPECT_EQ(first->Others[0]->Volume, 1);
}

TEST_F(Content, FaultsAreRefusedWithFileObjectAndField) {
    // Each text finishes the scene begun in the loop below and holds one mistake; the misspellings
    // are intended. The last one breaks off in the middle of a value, so even a parse error must
    // name the object and field it reached.
    const std::pair<std::string, std::string> faults[] = {
        {R"("components": {"Gnog": {}}}]}]})", "Gnog"},
        {R"("components": {"Gong": {"Vloume": 1}}}]}]})", "Vloume"},
        {R"("components": {"Gong": {"Note": "Middle"}}}]}]})", "Note"},
        {R"("components": {"Gong": {"Others": ["../Nobody"]}}}]}]})", "Others"},
        {R"("components": {"Gong": {"Metal": "Assets/Test/Pair"}}}]}]})", "Metal"},
        {R"("components": {"Gong": {"OnStruck": [{"target": ".", "method": "Nope"}]}}}]}]})", "OnStruck"},
        {R"("postion": [0, 0, 0]}]}]})", "postion"},
        {R"("template": "Assets/Test/Pair", "overrides": {"Large": {}}}]}]})", "Large"},
        {R"("components": {"Gong": {"Volume": )", "Volume"}};

    const Ref<Scene> before = LoadObjects(R"({"name": "Kept"})");
    for (int number = 0; const auto& [ending, field] : faults) {
        const std::string file = fmt::format("Assets/Test/Fault{}.scene", ++number);
        WriteAsset(file, R"({"objects": [{"name": "Room", "children": [{"name": "Culprit", )" + ending);
        const auto load = Scenes::Load(file);
        Step();
        EXPECT_TRUE(load->Failure());
        EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr(file), HasSubstr("Culprit"), HasSubstr(field))));
    }
    // A refused scene leaves nothing behind and doesn't displace the one that was loaded.
    EXPECT_THAT(Scenes::All(), ElementsAre(before));
}

void RemoveFiles(std::initializer_list<std::string_view> paths) {
    // FindFile turns the asset path into a path on disk; its result is dereferenced unchecked, so
    // the file must exist.
    for (const std::string_view path : paths)
        std::filesystem::remove(*Assets::FindFile(path));
}

TEST_F(Content, APreparedSceneIsBuiltFromWhatWasReadAhead) {
    WriteAsset("Assets/Test/Stand.scene", R"({"objects": [{"template": "Assets/Test/Pair"},
        {"name": "Plain", "components": {"Gong": {"Metal": "Assets/Test/Alloys/Brass"}}}]})");
    Scenes::Prepare("Assets/Test/Stand");
    // Reading ahead has to be complete before the files are deleted, or the load below would find
    // neither its text nor its assets.
    ScenePreparation::Finish("Assets/Test/Stand.scene");
    RemoveFiles({"Assets/Test/Stand.scene", "Assets/Test/Pair.template", "Assets/Test/Alloys.assets"});

    Scenes::Load("Assets/Test/Stand");
    Step();
    // Weight 1 comes from Thin, which is reached through the template and needs Brass in turn, so
    // reading ahead must follow references of references.
    EXPECT_EQ(Find<Gong>("Pair/Small")->Metal->Weight, 1) << "through the template and the base it names";
    EXPECT_EQ(Find<Gong>("Plain")->Metal->Ring, 2);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Content, APreparersWorkIsHandedOverByTheLoadOfItsSceneAlone) {
    std::map<std::string, int> handedOver;
    // The outer function is given the scene and its files during preparation; the function it
    // returns is the part that the load runs, and it counts itself under the scene's name.
    ScenePreparation::AddPreparer([&handedOver](const std::string& scene, const ScenePreparation::ContentFiles&) {
        return [&handedOver, scene] { ++handedOver[scene]; };
    });
    WriteAsset("Assets/Test/A.scene", R"({"objects": []})");
    WriteAsset("Assets/Test/B.scene", R"({"objects": []})");
    Scenes::Prepare("Assets/Test/A");
    Scenes::Prepare("Assets/Test/B");
    Scenes::Load("Assets/Test/B", {LoadSceneMode::Additive});
    Step();
    // A was prepared first but hasn't been loaded, so its work must still be waiting.
    EXPECT_THAT(handedOver, ElementsAre(std::pair{std::string("Assets/Test/B.scene"), 1}));
    Scenes::Load("Assets/Test/A", {LoadSceneMode::Additive});
    Step();
    EXPECT_THAT(handedOver, ElementsAre(std::pair{std::string("Assets/Test/A.scene"), 1},
                                        std::pair{std::string("Assets/Test/B.scene"), 1}));
}

TEST_F(Content, ASceneThatGoesHandsItsPagesBackUnlessAnotherIsOnItsWayToTakeThem) {
    WriteAsset("Assets/Test/A.scene", R"({"objects": [{"template": "Assets/Test/Pair"}]})");
    WriteAsset("Assets/Test/B.scene", R"({"objects": [{"template": "Assets/Test/Pair"}]})");
    // Unloads a scene and returns how many memory releases began meanwhile. Unloading is
    // asynchronous, so it steps three times and checks that the scene is gone before it reads the
    // counter again.
    const auto walksAfterUnloading = [&](std::string_view scene) {
        const int before = Memory::ReleasesBegun();
        Scenes::UnloadAsync(Scenes::Find(scene));
        Step(3);
        EXPECT_FALSE(Scenes::Find(scene));
        return Memory::ReleasesBegun() - before;
    };
    Scenes::LoadNow("Assets/Test/A");
    Scenes::Prepare("Assets/Test/B");
    // B is prepared but not loaded, so the pages that A frees are about to be used again and no
    // release should begin. When B goes, nothing is waiting, and one release is expected.
    EXPECT_EQ(walksAfterUnloading("A"), 0);
    Scenes::Load("Assets/Test/B", {LoadSceneMode::Additive});
    Step();
    EXPECT_EQ(walksAfterUnloading("B"), 1);
}

}
}
