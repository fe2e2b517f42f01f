/*
 * Runs the baker executable on a small scene and reads back what it wrote. WriteYard puts the
 * scene on disk, Bake starts the baker in that folder as a separate process and returns its
 * output, and the tests then load the day and night results or compare files. A changed scene must
 * be written before the bake that is to see it.
 */
#include "engine/render/BakedLighting.h"
#include "support/EngineTest.h"

#include <cstring>
#include <glm/gtc/packing.hpp>

namespace vessen::inline tests {
namespace {

/// Runs the baker on a floor of 8 by 8 m whose left half lies under a low roof, with a red wall on its right.
class LightBakeTest : public EngineTest {
protected:
    // The gameplay text is spliced in ahead of the floor's MeshRenderer, so it must end in a comma
    // unless it is empty. The roof covers x from -6 to 0, and the lamp hangs beneath it at x = -2,
    // inactive in the scene yet still baked for the night.
    void WriteYard(float roofHeight, std::string_view gameplay = "") {
        WriteAsset("Assets/Test/Yard.scene", fmt::format(R"({{"objects": [
          {{"name": "Floor", "static": true, "rotation": [90, 0, 0], "components": {{ {}
            "MeshRenderer": {{"Mesh": {{"$type": "QuadMesh", "Size": 8, "Texels": 3}}}},
            "LightBake": {{"Fill": 0, "ProbeBounds": [[0, 0.5, 0], [2, 0, 0]],
              "DaySky": {{"$type": "Material", "Properties": {{"_SkyColor": "#FFF", "_HorizonColor": "#FFF"}}}},
              "NightSky": {{"$type": "Material"}}}}}}}},
          {{"name": "Roof", "static": true, "position": [-3, {}, 0], "components": {{
            "MeshRenderer": {{"Mesh": {{"$type": "BoxMesh", "Size": [6, 0.1, 12], "Texels": 1}}}}}}}},
          {{"name": "Wall", "static": true, "position": [4.1, 1, 0], "components": {{"MeshRenderer": {{
            "Mesh": {{"$type": "BoxMesh", "Size": [0.1, 2, 8], "Texels": 1, "Color": "#F00"}}}}}}}},
          {{"name": "Sun", "rotation": [90, 0, 0],
            "components": {{"EnabledInTimeOfDay": {{"Mode": "Day"}}, "Light": {{"Type": "Directional"}}}}}},
          {{"name": "Lamp", "active": false, "position": [-2, 0.6, 0],
            "components": {{"EnabledInTimeOfDay": {{"Mode": "Night"}}, "Light": {{}}}}}}]}})",
                                                         gameplay, roofHeight));
    }

    /// What the baker printed.
    std::string Bake(std::string_view cache = "cache") {
        // The baker is looked for beside the running test program. The cache name decides whether
        // earlier work is found, so a new name forces a full bake.
        const Path baker = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vessen-bake-light");
        const std::string command = fmt::format("cd '{}' && XDG_CACHE_HOME={} '{}' . . >out 2>&1",
                                                folder.Root().string(), cache, baker.string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Files::Read(folder / "out");
    }

    /// Along the floor's middle line: light, and the sun's visibility in alpha.
    static Vector4 FloorLight(const BakedLighting& baked, float x) {
        // ScaleOffset holds the floor's share of the map, scale in x and y, offset in z and w, so
        // x = -4 lands on the offset itself. A texel is four 16-bit floats, copied out as one
        // 64-bit value.
        const Vector4 place = baked.Renderers.at(0).ScaleOffset;
        const Texture& map = *baked.Lightmaps.at(0);
        const int column = TruncateToInt((place.z + place.x * (x + 4) / 8.5f) * map.Width());
        const int row = TruncateToInt((place.w + place.y / 2) * map.Height());
        uint64_t halves;
        std::memcpy(&halves, &map.Bytes()[(row * map.Width() + column) * sizeof halves], sizeof halves);
        return glm::unpackHalf4x16(halves);
    }
};

TEST_F(LightBakeTest, ShadesBouncesAndLightsEachTimeOfDayByItsOwnLights) {
    WriteYard(1);
    Bake();
    const BakedLighting& day = *BakedLighting::Load("Assets/Test/Yard.day.lighting");
    // The wall's near face is at x = 4.05, so the floor at 3.8 is close enough to pick up its red.
    const Vector4 covered = FloorLight(day, -2), open = FloorLight(day, 2), byTheWall = FloorLight(day, 3.8f);
    EXPECT_EQ(covered.a, 0);
    EXPECT_EQ(open.a, 1);
    EXPECT_NEAR(open.g, 0.85f, 0.15f);
    EXPECT_LT(covered.g, open.g / 3);
    EXPECT_GT(byTheWall.r, byTheWall.g + 0.08f);
    EXPECT_EQ(day.Probes->Sample({-2, 0.5f, 0}).SunVisibility, 0);
    EXPECT_EQ(day.Probes->Sample({2, 0.5f, 0}).SunVisibility, 1);

    const BakedLighting& night = *BakedLighting::Load("Assets/Test/Yard.night.lighting");
    EXPECT_GT(FloorLight(night, -2).g, 0.5f);
    EXPECT_LT(FloorLight(night, 3).g, 0.05f);
    EXPECT_LT(night.Probes->Sample({0, 0.5f, 0}).Green.x, 0) << "the lamp is to its left";
}

TEST_F(LightBakeTest, BakesAgainOnlyForWhatChangesTheLightAndAlwaysAlike) {
    const Path result = folder / "Assets/Test/Yard.day.lighting";
    WriteYard(1);
    EXPECT_THAT(Bake(), HasSubstr("Baked"));
    const std::string first = Files::Read(result);

    WriteYard(1, R"("SomethingOfTheGame": {"Speed": 2},)");
    EXPECT_EQ(Bake(), "");
    EXPECT_THAT(Bake("another"), HasSubstr("Baked"));
    EXPECT_TRUE(Files::Read(result) == first);

    WriteYard(2);
    EXPECT_THAT(Bake(), HasSubstr("Baked"));

    // An unknown field yields a message naming scene and field, and the earlier result is removed
    // rather than left to pass for current, though the baker still exits with 0.
    WriteYard(2, R"("Light": {"Rnage": 1},)");
    EXPECT_THAT(Bake(), AllOf(HasSubstr("Yard.scene"), HasSubstr("Rnage")));
    EXPECT_FALSE(std::filesystem::exists(result));
}

}
}
