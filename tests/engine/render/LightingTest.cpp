/*
 * Shows how baked light, live lights and reflection probes combine on a static wall and a movable
 * square. The fixture removes ambient light and fog, so any colour seen comes from what a test
 * adds. Bake only writes a hand-made file; nothing changes in the picture until Apply loads it and
 * hands it to the scene. The wall then takes its light from the map and the mover from the probes.
 */
#include "PictureFixture.h"

#include "engine/render/BakedLighting.h"
#include "engine/render/Light.h"

namespace vessen {
namespace {

constexpr Vector3 Wall{-1, 0, 2}, Mover{1, 0, 2};

/// A white wall and a white thing that may move, in the dark.
class LightingTest : public PictureFixture {
protected:
    LightingTest() {
        LoadObjects(R"({"name": "Air", "components": {"Environment": {"Sky": {"$type": "Material", "Shader": "Sky",
            "Properties": {"_FogDensity": 0, "_AmbientSky": 0, "_AmbientGround": 0}}}}})");
        const Ref<Material> matt = MaterialOf(R"("Properties": {"_Glossiness": 0})");
        wall = AddSquare(Wall, matt, true);
        mover = AddSquare(Mover, matt);
    }

    /// The wall gets the right half of a map whose left half is white.
    void Bake(const std::string& path, const char* hex, float sunVisibility) {
        const Vector4 light(Vector3(Color::FromHex(hex)->ToLinear()), sunVisibility), white(1.0f);
        BakedLighting baked;
        baked.Lightmaps = {Assets::Create<Texture>()};
        baked.Lightmaps[0]->SetHdrPixels(4, 1, std::array{white, white, light, light});
        // The scale and offset give the wall u from 0.7 to 0.95, which on 4 texels is 2.8 to 3.8,
        // inside the coloured half. A wrong offset would bring in white.
        baked.Renderers = {{LightingIds(*wall->GetGameObject().GetScene()).begin()->first, 0, {0.25f, 1, 0.7f, 0}}};
        baked.Probes = Assets::Create<LightProbes>();
        baked.Probes->Counts = {2, 1, 1};
        baked.Probes->Spacing.x = 2;
        // The mover at x = 1 is midway between a black probe and a lit one, so each channel must
        // arrive doubled. Red does so by direction: towards the viewer, at -z, it gives L + L =
        // 2L, and half of that is L. Both probes hide the sun, whatever sunVisibility says for the
        // wall.
        baked.Probes->Probes = {{.SunVisibility = 0},
                                {{0, 0, -light.x, light.x}, {0, 0, 0, 2 * light.y}, {0, 0, 0, 2 * light.z}, 0}};
        WriteAsset(path, baked.Encode());
    }

    // Load returns nothing for a file that does not exist, so the path must already have been
    // baked.
    void Apply(std::string_view path) { BakedLighting::Load(path)->ApplyTo(*wall->GetGameObject().GetScene()); }

    Ref<MeshRenderer> wall, mover;
};

TEST_F(LightingTest, SwappingBakesRelightsWallsByMapAndMoversByProbes) {
    EXPECT_THAT(Toward(Wall), LooksLike("#000"));
    Bake("Assets/Day.lighting", "#C09040", 0);
    Bake("Assets/Night.lighting", "#203080", 0);
    for (const auto& [file, hex] : {std::pair{"Day", "#C09040"}, {"Night", "#203080"}, {"Day", "#C09040"}}) {
        Apply(fmt::format("Assets/{}.lighting", file));
        EXPECT_THAT(Toward(Wall), LooksLike(hex));
        EXPECT_THAT(Toward(Mover), LooksLike(hex));
    }
    // Applying Day a second time finds its map again instead of adding a third.
    EXPECT_EQ(Service<Lighting>().Lightmaps.size(), 2u);
}

TEST_F(LightingTest, AnUnloadedBakeLetsGoOfItsMapsAndComesBackFromItsFile) {
    Bake("Assets/Day.lighting", "#C09040", 0);
    Apply("Assets/Day.lighting");
    const Ref<Texture> map = BakedLighting::Load("Assets/Day.lighting")->Lightmaps.at(0);
    BakedLighting::Unload("Assets/Day.lighting");
    Step(1);
    // A Ref does not keep its texture alive, so it turns empty once the unloaded map is destroyed.
    EXPECT_FALSE(map);
    Apply("Assets/Day.lighting");
    EXPECT_THAT(Toward(Wall), LooksLike("#C09040"));
    EXPECT_EQ(Service<Lighting>().Lightmaps.size(), 1u) << "the new map takes the place of the old";
}

TEST_F(LightingTest, ABakeDecodedAheadOfItsLoadNeedsNoFileThen) {
    Bake("Assets/Day.lighting", "#C09040", 0);
    const std::function<void()> handOver = BakedLighting::Prepare(
        "Assets/Day.lighting", ScenePreparation::ContentFiles(Engine::Current().Config().AssetRoots));
    // With the file gone, Apply can succeed only from what Prepare decoded and handOver passed on.
    std::filesystem::remove(*Assets::FindFile("Assets/Day.lighting"));
    handOver();
    Apply("Assets/Day.lighting");
    EXPECT_THAT(Toward(Wall), LooksLike("#C09040"));
}

TEST_F(LightingTest, TheBakeShadesTheSunAndReplacesBakedLamps) {
    LoadObjects(R"({"name": "Sun", "components": {"Light": {"Type": "Directional", "Color": "#A00000"}}},
                   {"name": "Lamp", "position": [1, 0, 1], "components": {"Light": {"Color": "#0F0"}}})",
                "Lights");
    EXPECT_NEAR(Toward(Mover).r, 0.63f, 0.02f);
    EXPECT_NEAR(Toward(Mover).ToLinear().y, Find<Light>("Lamp")->Falloff(1.0f), 0.02f);

    // The map is black but lets the sun through, so the wall shows pure sunlight. The mover's
    // probes block the sun, and the lamp counts as already baked, so the mover stays black until
    // Baked is cleared.
    Bake("Assets/Day.lighting", "#000", 1);
    Apply("Assets/Day.lighting");
    EXPECT_THAT(Toward(Wall), LooksLike("#A00000"));
    EXPECT_THAT(Toward(Mover), LooksLike("#000"));
    Find<Light>("Lamp")->Baked = false;
    EXPECT_GT(Toward(Mover).g, 0.5f);
}

TEST_F(LightingTest, BrassMirrorsTheReflectionProbe) {
    mover->SetSharedMaterial(MaterialOf(R"("Keywords": ["BRASS"], "Properties": {"_PatternStrength": 0})"));
    const Ref<Texture> cube = Assets::Create<Texture>();
    cube->IsCube = true;
    std::vector<Vector4> faces(Texture::CubeFaces);
    faces.back() = {0, 0.5f, 0, 1};  // behind the viewer
    cube->SetHdrPixels(1, 1, faces);
    const Ref<ReflectionProbe> probe = GameObject::Create("Probe")->AddComponent<ReflectionProbe>();
    probe->BakedTexture = cube;
    EXPECT_GT(Toward(Mover).g, 0.5f);
    // The mover at x = 1 is now Range away along x and 2 m along z, so just out of reach.
    probe->GetTransform().SetPosition({probe->Range + 1, 0, 0});
    EXPECT_THAT(Toward(Mover), LooksLike("#000"));
}

TEST_F(LightingTest, AMoverDarkensTheGroundBelowItOnly) {
    Find("Air")->SetActive(false);
    wall->GetTransform().SetPose({0, -1, 2}, Euler(90, 0, 0));
    wall->GetTransform().SetLocalScale(Vector3(3.0f));
    // The two points mirror each other about the ground's centre and differ only in the mover. The
    // sight line to the first passes the mover's height at x = 0.42, clear of its 0.45 to 0.75, so
    // the ground itself is seen.
    const Vector3 below{0.6f, -1, 1.5f}, aside{-0.6f, -1, 1.5f};
    mover->GetTransform().SetPose(below + Vector3(0, 0.3f, 0), Euler(90, 0, 0));
    mover->GetTransform().SetLocalScale(Vector3(0.3f));
    EXPECT_LT(Toward(below).g, Toward(aside).g - 0.1f);
    mover->GetTransform().SetPosition(below - Vector3(0, 0.3f, 0));
    EXPECT_NEAR(Toward(below).g, Toward(aside).g, 0.01f);
}

TEST_F(LightingTest, ADamagedBakeIsRefusedByName) {
    Bake("Assets/Day.lighting", "#FFF", 0);
    const std::string whole = Assets::ReadFile("Assets/Day.lighting");
    // Cutting 5 bytes off the end must raise an error that names the file, while a file that is
    // absent just gives an empty result.
    WriteAsset("Assets/Day.lighting", whole.substr(0, whole.size() - 5));
    EXPECT_THAT([] { BakedLighting::Load("Assets/Day.lighting"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("Day.lighting")));
    EXPECT_FALSE(BakedLighting::Load("Assets/Never.lighting"));
}

}
}
