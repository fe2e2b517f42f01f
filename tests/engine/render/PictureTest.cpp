/*
 * Draws small scenes offscreen and checks single pixels or whole pictures. Most tests put squares
 * to the left and right, change one thing, and compare both sides, so that an effect that spreads
 * too far is noticed as well. Expected colours are given as authored, while blending and filters
 * work in linear light, which is why half of a colour is not half its hex value.
 */
#include "PictureFixture.h"

#include "engine/render/Environment.h"

namespace vessen {
namespace {

using PictureTest = PictureFixture;

// At 2 m the picture is 4 m wide, so these centres fall on columns 16, 32 and 48, and a square
// covers 16 pixels.
constexpr Vector3 Left{-1, 0, 2}, Ahead{0, 0, 2}, Right{1, 0, 2};

TEST_F(PictureTest, ColoursComeOutAsAuthoredTheRightWayRoundWithSmoothEdges) {
    // The slant of 20 degrees makes edges that cut through pixels, which the count of reds below
    // depends on.
    AddSquare({1, 1, 2}, Flat("#C08040"))->GetTransform().SetRotation(Euler(0, 0, 20));
    AddSquare({-1, -1, 2}, Flat("#FFF"))->GetTransform().SetRotation(Euler(0, 180, 0));
    // A negative scale reverses the winding of the triangles, so culling must allow for it or this
    // front face would vanish.
    AddSquare({-1, 1, 2}, Flat("#00F"))->GetTransform().SetLocalScale({-1, 1, 1});
    const Image image = Shoot();
    EXPECT_THAT(image.At(48, 16), LooksLike("#C08040"));
    EXPECT_THAT(image.At(16, 48), LooksLike("#000")) << "a back face";
    EXPECT_THAT(image.At(16, 16), LooksLike("#00F")) << "a mirrored front face";

    // With hard edges there would be just two reds, that of the first square and zero. More than
    // three prove that some edge pixels are mixed.
    std::set<float> reds;
    for (int pixel = 0; pixel < Pixels * Pixels; ++pixel)
        reds.insert(image.At(pixel % Pixels, pixel / Pixels).r);
    EXPECT_GT(reds.size(), 3u);
    EXPECT_TRUE(image.ToPng().starts_with("\x89PNG"));
}

TEST_F(PictureTest, TheFadeDarkensEverything) {
    // Without a background colour the sky is drawn, and it must fade along with the squares.
    view.Background.reset();
    AddSquare(Left, MaterialOf(R"("Properties": {"_EmissionColor": "#FFF"})"));
    AddSquare(Right, Flat("#FFF", "Alpha"));
    EXPECT_GT(Toward({0, 1, 2}).b, 0.5f);

    // The value is the share of brightness that stays: 0.5 turns white into #808080 and 0 gives
    // black.
    ShaderGlobals().SetFloat("_FadeToBlack", 0.5f);
    EXPECT_THAT(Toward(Right), LooksLike("#808080"));
    ShaderGlobals().SetFloat("_FadeToBlack", 0.0f);
    EXPECT_EQ(std::ranges::max(Shoot().Pixels), 0);
    view.Background = Color::White;
    EXPECT_EQ(std::ranges::max(Shoot().Pixels), 0);
}

TEST_F(PictureTest, TheSkyHasNoHolesWhereverOneLooks) {
    view.Background.reset();
    for (int i = 0; i < 100; ++i) {
        // The pitch climbs from -45 to 44.1 degrees while the heading jumps by 37.3, so the
        // hundred views are spread all around.
        view.Rotation = Euler(i * 0.9f - 45, i * 37.3f, 0);
        // A single zero byte anywhere in the picture counts as a hole.
        ASSERT_GT(std::ranges::min(Shoot().Pixels), 0) << i;
    }
}

TEST_F(PictureTest, APropertyBlockChangesItsRendererAndNotItsNeighbour) {
    const Ref<Renderer> tinted = AddSquare(Left, Flat("#0F0"));
    AddSquare(Right, Flat("#0F0"));
    tinted->Properties().SetColor("_BaseColor", Color::Red);
    EXPECT_THAT(Toward(Left), LooksLike("#F00"));
    EXPECT_THAT(Toward(Right), LooksLike("#0F0"));

    // A block for one slot wins over the block of the whole renderer, which still says red.
    PropertyBlock forSlot;
    forSlot.SetColor("_BaseColor", Color::Blue);
    tinted->SetPropertyBlock(&forSlot, 0);
    EXPECT_THAT(Toward(Left), LooksLike("#00F"));
    // Both blocks have to go before the material's own green shows again.
    tinted->SetPropertyBlock(nullptr, 0);
    tinted->SetPropertyBlock(nullptr);
    EXPECT_THAT(Toward(Left), LooksLike("#0F0"));
}

TEST_F(PictureTest, AShaderTakesValuesFromBlockMaterialGlobalsAndDefaults) {
    // The shader shows _Red and _Green directly as channels, and the keyword BLUE replaces both,
    // so each colour below tells which source won.
    WriteAsset("Assets/Shaders/Probe.glsl", "uniform float _Red = 1.0;\ninstanced float _Green = 0.0;\n"
                                            "#ifdef FRAGMENT\nvec4 Shade() {\n"
                                            "#ifdef BLUE\nreturn vec4(0, 0, 1, 1);\n#endif\n"
                                            "return vec4(_Red, _Green, 0, 1); }\n#endif");
    const Ref<Material> material = MaterialOf(R"("Shader": "Probe")");
    const Ref<Renderer> left = AddSquare(Left, material);
    AddSquare(Right, material);
    EXPECT_THAT(Toward(Left), LooksLike("#F00"));
    // Neither the material nor a block sets _Green, so the global value replaces the default of 0.
    ShaderGlobals().SetFloat("_Green", 1.0f);
    EXPECT_THAT(Toward(Left), LooksLike("#FF0"));
    left->Properties().SetFloat("_Red", 0.0f);
    EXPECT_THAT(Toward(Left), LooksLike("#0F0"));
    // The material's 0 now beats the global 1, while the right square still has _Red from the
    // default.
    material->Properties.SetFloat("_Green", 0.0f);
    EXPECT_THAT(Toward(Right), LooksLike("#F00"));
    // The keyword goes to a material of the left renderer's own; set on the shared one, it would
    // turn the right square blue too.
    left->OwnMaterial().SetKeyword("BLUE", true);
    EXPECT_THAT(Toward(Left), LooksLike("#00F"));
    EXPECT_THAT(Toward(Right), LooksLike("#F00"));
}

TEST_F(PictureTest, ABrokenShaderIsReportedOnceAndTheRestIsDrawn) {
    WriteAsset("Assets/Shaders/Broken.glsl", "nonsense");
    AddSquare(Left, MaterialOf(R"("Shader": "Broken")"));
    AddSquare(Right, Flat("#FFF"));
    // Together with the picture that Toward takes, this makes two, yet one error is expected.
    Shoot();
    EXPECT_THAT(Toward(Right), LooksLike("#FFF"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("[Broken] does not compile")));
}

TEST_F(PictureTest, EveryShaderOfTheGameCompiles) {
    // Files in subfolders are passed over. The rest become materials by their file name without
    // the extension.
    for (const std::string& file : Assets::ListFiles("Assets/Shaders", ".glsl"))
        if (Path(file).parent_path() == "Assets/Shaders")
            AddSquare(Ahead, MaterialOf(fmt::format(R"("Shader": "{}")", Path(file).stem().string())));
    Scenes::LoadNow("Assets/Dev/Swatches");
    view.Position = {0, 1, -4};
    Shoot();
    // Guards against a picture that drew next to nothing, which would log no errors either.
    EXPECT_GT(stats.Passes, 12);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(PictureTest, TheEyesSeeNearThingsFurtherApart) {
    AddSquare({0, 0.1f, 0.25f}, Flat("#F00"))->GetTransform().SetLocalScale(Vector3(0.1f));
    AddSquare({0, -8, 20}, Flat("#F00"))->GetTransform().SetLocalScale(Vector3(8.0f));
    // Gives the first column in the row that is clearly red, or Pixels if none is. Row 19 crosses
    // the near square and row 45 the far one.
    const auto leftEdge = [&](float eye, int row) {
        view.Position.x = eye;
        const Image image = Shoot();
        int x = 0;
        while (x < Pixels && image.At(x, row).r < 0.7f)
            ++x;
        return x;
    };
    // 64 mm at 0.25 m is 0.256 of the 32 pixels to either side.
    EXPECT_NEAR(leftEdge(-0.032f, 19) - leftEdge(0.032f, 19), 8, 1);
    // At 20 m the same 64 mm make only 0.1 of a pixel.
    EXPECT_NEAR(leftEdge(-0.032f, 45) - leftEdge(0.032f, 45), 0, 1);
}

TEST_F(PictureTest, TranslucentThingsBlendInLinearLightFromFarToNearUnlessOrdered) {
    // Half red over blue, mixed in linear light, gives about #BC in both channels; mixing the
    // authored values would give about #80.
    AddSquare({0, 0, 1}, Flat("#FF000080", "Alpha"));
    const Ref<Renderer> far = AddSquare(Ahead, Flat("#00F", "Alpha"));
    EXPECT_THAT(Toward(Ahead), LooksLike("#BC00BB"));
    // Drawn last, the opaque blue covers the red although it is farther away. So the red must
    // leave no depth behind that would hide it.
    far->SortingOrder = 1;
    EXPECT_THAT(Toward(Ahead), LooksLike("#00F"));
    // The redraw adds green on top of the blue, which makes cyan.
    far->RedrawMaterial = Flat("#0F0", "Additive");
    EXPECT_THAT(Toward(Ahead), LooksLike("#0FF"));
}

TEST_F(PictureTest, ABlendShapeMovesThePictureAndTheBounds) {
    const Ref<MeshRenderer> square = AddSquare(Left, Flat("#FFF"));
    // Works on a copy of the data in a new mesh, so the quad that the square came with keeps its
    // shape.
    MeshData data = square->SharedMesh->Data();
    data.BlendPositions.assign(data.Positions.size(), {4, 0, 0});
    (square->SharedMesh = Assets::Create<Mesh>())->SetData(data);
    EXPECT_THAT(Toward(Left), LooksLike("#FFF"));
    // The weight is in percent: half of the 4 m shift moves the square from x = -1 to 1, and its
    // right edge to 1.5.
    square->BlendShapeWeight = 50;
    EXPECT_THAT(Toward(Left), LooksLike("#000"));
    EXPECT_THAT(Toward(Right), LooksLike("#FFF"));
    EXPECT_FLOAT_EQ(square->WorldBounds().Max().x, 1.5f);
}

TEST_F(PictureTest, FogAndVolumesTouchTheWorldButNotTheInterface) {
    // The fog is dense enough to swallow the left square entirely at 2 m. The volume has no effect
    // until its weight is raised.
    LoadObjects(R"({"name": "Air", "components": {
        "Environment": {"Sky": {"$type": "Material", "Shader": "Sky",
                                "Properties": {"_FogColor": "#0000C0", "_FogDensity": 500}}},
        "PostProcessVolume": {"Weight": 0, "Filter": "#000"}}})");
    AddSquare(Left, {});
    AddSquare(Right, Flat("#FFF"));
    EXPECT_THAT(Toward(Left), LooksLike("#0000C0"));
    // Half a black filter halves the light: #C0 is about 0.53 in linear terms, and half of that
    // comes out as #8C.
    Find<PostProcessVolume>("Air")->Weight = 0.5f;
    EXPECT_THAT(Toward(Left), LooksLike("#00008C"));
    EXPECT_THAT(Toward(Right), LooksLike("#FFF"));
}

TEST_F(PictureTest, TexturesAndSceneryAreDrawnFromTheGpusCopyOnceItHasOne) {
    const Ref<Texture> map = Assets::Create<Texture>();
    map->SetPixels(1, 1, PixelFormat::Srgb, std::vector<uint8_t>{0, 255, 0, 255});
    AddSquare(Left, MaterialOf(R"("Shader": "Unlit", "Keywords": ["TEXTURED"])"))
        ->Properties()
        .SetTexture("_MainTex", map);
    AddSquare(Right, Flat("#00F"), true);
    // The second picture matters, as by then the data must come from the GPU.
    for (int picture = 0; picture < 2; ++picture) {
        EXPECT_THAT(Toward(Left), LooksLike("#0F0")) << picture;
        EXPECT_THAT(Toward(Right), LooksLike("#00F")) << picture;
    }
    // The bytes in main memory are given up after the upload, so new pixels must bring about
    // another one.
    EXPECT_TRUE(map->Bytes().empty());
    map->SetPixels(1, 1, PixelFormat::Srgb, std::vector<uint8_t>{255, 0, 0, 255});
    EXPECT_THAT(Toward(Left), LooksLike("#F00"));
}

TEST_F(PictureTest, ACubeMapUnrollsWithEveryFaceInPlace) {
    const std::vector<std::pair<Vector3, const char*>> marks{
        {{0, 1, 2}, "#F00"}, {{2, 0, 1}, "#0F0"}, {{1, -2, 1}, "#00F"}, {{-1, 2, -1}, "#FF0"}};
    for (const auto& [place, hex] : marks)
        AddSquare(place, Flat(hex))->GetTransform().SetRotation(LookRotation(place));
    RenderTexture cube(64, 64), unrolled(360, 180);
    cube.IsCube = true;
    Graphics::RenderCube(view, cube);
    Graphics::ConvertToEquirect(cube, unrolled);
    const Image image = Graphics::Read(unrolled);
    // At 360 by 180 a pixel is one degree: the column is the heading plus 180, the row the angle
    // from straight up. The mark at (2, 0, 1) lies at column 243, row 90.
    for (const auto& [place, hex] : marks)
        EXPECT_THAT(
            image.At(180 + RoundToInt(std::atan2(place.x, place.z) * RadToDeg), RoundToInt(Angle(place, Axis::Up))),
            LooksLike(hex));
}

}
}
