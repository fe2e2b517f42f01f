/*
 * Builds meshes from JSON descriptions and measures the result instead of comparing vertices. The
 * helpers compute the enclosed volume, count normals that disagree with their triangle's winding,
 * and sample the light map for overlaps; a table of solids is run through all three. Further tests
 * cover compounds with slots and tints, blend shapes, and parameters that must be refused.
 */
#include "engine/mesh/ParametricMesh.h"

#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

class ParametricMeshTest : public EngineTest {
protected:
    const Mesh& Make(std::string_view description) {
        // A new number for each description gives every mesh its own path, so none is mistaken for
        // one loaded earlier in the same test.
        const std::string path = fmt::format("Assets/Test/ParametricMesh{}", ++made);
        WriteAsset(path + ".asset", description);
        return *Assets::Load<Mesh>(path);
    }

private:
    int made = 0;
};

/// Right only for a closed surface that is wound outward.
float Volume(const MeshData& mesh) {
    float volume = 0;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        // Sums signed tetrahedra from one common point to each triangle. For a closed surface the
        // shift changes nothing; without it, a missing face in a plane through the origin would go
        // unnoticed, since its share would be zero anyway.
        const auto corner = [&](int k) { return mesh.Positions[mesh.Indices[i + k]] + Vector3(0.3f, 0.2f, 0.1f); };
        volume += Dot(corner(0), Cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

int CountBackwardNormals(const MeshData& mesh) {
    int backward = 0;
    for (size_t i = 0; i < mesh.Indices.size(); ++i) {
        const auto corner = [&](int k) { return mesh.Positions[mesh.Indices[i - i % 3 + k]]; };
        const Vector3 face = Cross(corner(1) - corner(0), corner(2) - corner(0));
        // Triangles with almost no area have no usable direction and are skipped. The negated
        // comparison also counts a normal that is zero or not a number, which "<= 0" would miss
        // for the latter.
        backward += Length(face) > 1e-7f && !(Dot(face, mesh.Normals[mesh.Indices[i]]) > 0);
    }
    return backward;
}

/// How many of a grid of points in the light map lie in more than one triangle.
int CountLightmapOverlaps(const MeshData& mesh) {
    int overlaps = 0;
    for (int sample = 0; sample < 40 * 40; ++sample) {
        // The uneven offset keeps the samples away from round coordinates, where the edges of
        // charts tend to lie.
        const Vector2 point = (Vector2(sample % 40, sample / 40) + Vector2(0.377f, 0.613f)) / 40.0f;
        int covers = 0;
        for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
            // Taking k modulo 3 lets side(2) run from the last corner back to the first.
            const auto corner = [&](int k) { return Vector3(mesh.LightmapUvs[mesh.Indices[i + k % 3]] - point, 0); };
            const auto side = [&](int k) { return Cross(corner(k), corner(k + 1)).z; };
            // A point is inside when all three cross products have the same sign, whichever way
            // the triangle is wound. A point on an edge gives zero and counts as outside, so
            // neighbours that share an edge don't overlap.
            covers += side(0) * side(1) > 0 && side(1) * side(2) > 0;
        }
        overlaps += covers > 1;
    }
    return overlaps;
}

TEST_F(ParametricMeshTest, SolidsEncloseTheirVolumeFaceOutwardAndUnwrapWithoutOverlap) {
    // The volumes come from geometry: the cone is pi * 3 / 3 = 3.14, and the quarter pipe is pi *
    // (4 - 1) / 4 = 2.36. The mirrored box must still be wound outward, and the box seen from
    // inside has a negative volume.
    const std::pair<const char*, float> cases[] = {
        {R"("BoxMesh", "Size": [1, 2, 3])", 6},
        {R"("BoxMesh", "Size": [1, 2, 3], "Bevel": 0.1, "Scale": [-1, 1, 1])", 5.95f},
        {R"("BoxMesh", "Inside": true)", -1},
        {R"("SphereMesh", "Radius": [1, 2, 0.5], "Sides": 32)", 4.19f},
        {R"("BlobMesh", "Radius": 1, "Lumps": 0.1, "Sides": 32)", 4.19f},
        {R"("CapsuleMesh", "Radius": 1, "Height": 3, "Sides": 32)", 7.33f},
        {R"("CylinderMesh", "Radius": 1, "TopRadius": 0, "Height": 3, "Sides": 32)", 3.14f},
        {R"("CylinderMesh", "Radius": 2, "InnerRadius": 1, "Bevel": 0.02, "Arc": [30, 120])", 2.36f},
        {R"("TorusMesh", "Radius": 2, "TubeRadius": 0.5, "TubeSides": 24, "Sides": 32)", 9.87f},
        {R"("LatheMesh", "Profile": [[0, 0], [1, 0], [1, 2], [0, 2]], "Arc": [0, 180])", 3.14f},
        {R"("ExtrudedMesh", "Outline": [[0,0], [0,2], [1,2], [1,1], [2,1], [2,0]], "Depth": 1, "Bevel": 0.02)", 3},
        {R"("TubeMesh", "Path": [[0,0,0], [0,3,0]], "Radius": 1, "Taper": [1, 0.5], "Sides": 32)", 5.5f},
        {R"("TubeMesh", "Path": [[2,0,0], [0,0,2], [-2,0,0], [0,0,-2]], "Closed": true, "Radius": 0.5,
            "Sides": 32, "Smooth": 8)",
         9.6f},
        {R"("GearMesh", "Radius": 1, "Depth": 1, "Spokes": 0)", 3.25f},
    };
    for (const auto& [fields, volume] : cases) {
        SCOPED_TRACE(fields);
        const MeshData& mesh = Make(fmt::format(R"({{"$type": {}}})", fields)).Data();
        // Four percent leaves room for flat facets and bevels; a 32-sided circle, for example, has
        // about 0.6 percent less area than a true one.
        EXPECT_NEAR(Volume(mesh), volume, std::abs(volume) * 0.04f);
        EXPECT_EQ(CountBackwardNormals(mesh), 0);
        EXPECT_EQ(CountLightmapOverlaps(mesh), 0);
        EXPECT_TRUE(std::ranges::all_of(mesh.LightmapUvs, [](Vector2 uv) { return uv == glm::clamp(uv, 0.0f, 1.0f); }));
    }
}

TEST_F(ParametricMeshTest, ACompoundPlacesTintsAndSortsItsPartsIntoSlots) {
    const Mesh& mesh = Make(R"({"$type": "CompoundMesh", "Color": [1, 0.5, 1], "Parts": [
        {"$type": "QuadMesh", "Slot": 1, "Color": [0, 1, 0], "Position": [0, 0, 2],
         "Repeat": {"Count": 2, "Turn": [0, 90, 0], "Move": [0, 3, 0]}},
        {"$type": "BoxMesh"}]})");
    const MeshData& data = mesh.Data();
    // The second quad is turned to x = 2 and lifted by 3, so its upper edge is at 3.5; z = 2 comes
    // from the first.
    EXPECT_VECTOR_NEAR(mesh.LocalBounds().Max(), Vector3(2, 3.5f, 2), 1e-4f);
    ASSERT_EQ(data.Slots.size(), 2u);
    // The box has 12 triangles, so 36 indices, and comes first although it is listed last. The two
    // quads have 6 indices each.
    EXPECT_EQ(data.Slots[0].IndexCount, 36u);
    EXPECT_EQ(data.Slots[1].IndexCount, 12u);
    // The part's color is multiplied by the compound's: (0, 1, 0) times (1, 0.5, 1).
    EXPECT_EQ(data.Colors[data.Indices[data.Slots[1].FirstIndex]], (Color{0, 0.5f, 0}));
}

TEST_F(ParametricMeshTest, ABlendShapeHoldsTheDifferenceAndBadParametersAreRefused) {
    const MeshData& data = Make(R"({"$type": "QuadMesh", "Blend": {"$type": "QuadMesh", "Size": 3}})").Data();
    // The blend target is three times as large as the base, so the stored difference is 3p - p =
    // 2p.
    EXPECT_VECTOR_NEAR(data.BlendPositions.at(0), data.Positions.at(0) * 2.0f, 1e-5f);
    // A blend shape is stored per vertex, and a box doesn't have the vertices of a quad. Below, a
    // path of one point has no direction to follow.
    EXPECT_THROW(Make(R"({"$type": "QuadMesh", "Blend": {"$type": "BoxMesh"}})"), ContentError);
    EXPECT_THROW(Make(R"({"$type": "TubeMesh", "Path": [[0, 0, 0]]})"), ContentError);
}

}
}
