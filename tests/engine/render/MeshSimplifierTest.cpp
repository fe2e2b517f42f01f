/*
 * Simplifies two meshes and holds the results against their sources. The first is loaded from an
 * asset with two material slots, colours and a blend shape, to see that none of these is lost or
 * mixed. The second is a bare grid built in memory, which needs neither engine nor assets and so
 * uses a plain TEST.
 */
#include "engine/render/MeshSimplifier.h"

#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

class MeshSimplifierTest : public EngineTest {
protected:
    const MeshData& Make(std::string_view description) {
        WriteAsset("Assets/Test/Simplified.asset", description);
        return Assets::Load<Mesh>("Assets/Test/Simplified")->Data();
    }
};

/// Two fine spheres, a red one drawn by the first material and a blue one by the second, which swell when blended.
constexpr std::string_view TwoSpheres = R"({"$type": "CompoundMesh", "Parts": [
    {"$type": "SphereMesh", "Sides": 32, "Color": "#F00"},
    {"$type": "SphereMesh", "Sides": 32, "Color": "#00F", "Slot": 1, "Position": [2, 0, 0]}],
  "Blend": {"$type": "CompoundMesh", "Parts": [
    {"$type": "SphereMesh", "Sides": 32, "Radius": 0.7},
    {"$type": "SphereMesh", "Sides": 32, "Radius": 0.7, "Position": [2, 0, 0]}]}})";

TEST_F(MeshSimplifierTest, KeepsEachSlotsOwnVerticesWithAllTheyCarryWithinTheError) {
    const MeshData& mesh = Make(TwoSpheres);
    // The centres lie 2 m apart and the pair spans 3 m, so the relative error of 0.02 allows 0.06
    // m.
    constexpr float RelativeError = 0.02f, Size = 3.0f;  // m: the pair is so wide
    const SimplifiedMesh copy = Simplify(mesh, RelativeError);
    const MeshData& data = copy.Data;

    EXPECT_GT(copy.Error, 0.0f);
    EXPECT_LE(copy.Error, RelativeError * Size);
    EXPECT_LT(data.Indices.size(), mesh.Indices.size() / 2);
    const size_t vertices = data.Positions.size();
    // These arrays run parallel to the positions: one index reads all of them, so each must keep
    // the same length.
    for (const size_t size : {data.Normals.size(), data.Uvs.size(), data.LightmapUvs.size(), data.Colors.size(),
                              data.BlendPositions.size(), data.BlendNormals.size()})
        EXPECT_EQ(size, vertices);
    ASSERT_EQ(data.Slots.size(), 2u);
    for (size_t slot = 0; slot < 2; ++slot) {
        const MeshData::Slot range = data.Slots[slot];
        EXPECT_GT(range.IndexCount, 0u);
        for (uint32_t i = range.FirstIndex; i < range.FirstIndex + range.IndexCount; ++i) {
            const uint32_t index = data.Indices.at(i);
            // Asserted rather than expected, because the next line reads the colours at this
            // index.
            ASSERT_LT(index, vertices);
            EXPECT_EQ(data.Colors[index], slot == 0 ? Color::Red : Color::Blue);
        }
    }
    // Each vertex left is one of the mesh's, with its normal and its blend shape.
    for (size_t i = 0; i < vertices; ++i) {
        bool found = false;
        // The comparison is exact, so a vertex moved to a new place between two old ones would not
        // be found.
        for (size_t original = 0; original < mesh.Positions.size() && !found; ++original)
            found = mesh.Positions[original] == data.Positions[i] && mesh.Normals[original] == data.Normals[i] &&
                    mesh.BlendPositions[original] == data.BlendPositions[i];
        EXPECT_TRUE(found) << i;
    }
}

TEST(MeshSimplifier, AFlatGridBecomesAFewTrianglesThatStrayNowhere) {
    constexpr uint32_t Side = 9;  // vertices along each edge
    MeshData grid;
    for (uint32_t i = 0; i < Side * Side; ++i)
        grid.Positions.emplace_back(i % Side, i / Side, 0);
    // The last column and the last row begin no cell. That leaves 64 cells of two triangles, 384
    // indices in all; cell 0 gives 0, 9, 1 and 1, 9, 10.
    for (uint32_t i = 0; i < Side * Side; ++i)
        if (i % Side < Side - 1 && i / Side < Side - 1)
            grid.Indices.insert(grid.Indices.end(), {i, i + Side, i + 1, i + 1, i + Side, i + Side + 1});
    const SimplifiedMesh copy = Simplify(grid, 0.001f);
    EXPECT_LE(copy.Data.Indices.size(), 3u * 8u);
    EXPECT_NEAR(copy.Error, 0.0f, 1e-4f);
    // The grid came without slots and normals, and the copy must not make them up.
    EXPECT_TRUE(copy.Data.Slots.empty());
    EXPECT_TRUE(copy.Data.Normals.empty());
    EXPECT_LE(copy.Data.Positions.size(), 8u);
}

}
}
