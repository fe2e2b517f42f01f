/*
 * Builds round meshes by turning a flat outline about Y. TurnedMesh::Form asks the concrete class
 * for its Section and hands that to AddLathe with the shared sides, arc and ribs, so most shapes
 * here supply little more than an outline. The outline must run from the bottom of the outside
 * upward, because its direction decides which way the surface faces. SphereMesh and BlobMesh also
 * rework the finished vertices, each starting from its parent's Form.
 */
#include "engine/mesh/TurnedMeshes.h"

#include "engine/mesh/MeshEditing.h"

namespace vessen::inline engine {

VESSEN_REGISTER(LatheMesh);
VESSEN_REGISTER(SphereMesh);
VESSEN_REGISTER(BlobMesh);
VESSEN_REGISTER(CapsuleMesh);
VESSEN_REGISTER(CylinderMesh);
VESSEN_REGISTER(TorusMesh);
VESSEN_REGISTER(DiscMesh);

void TurnedMesh::Describe(TypeInfo<TurnedMesh>& type) {
    type.Extends<ParametricMesh>().Field("Sides", &TurnedMesh::Sides).Field("Arc", &TurnedMesh::Arc);
    type.Field("Lobes", &TurnedMesh::Lobes).Field("LobeDepth", &TurnedMesh::LobeDepth);
}

void TurnedMesh::OnLoaded() {
    RequireAtLeast("Sides", Sides, 1);
    ParametricMesh::OnLoaded();
}

MeshData TurnedMesh::Form() const {
    MeshData mesh;
    Surfaces::AddLathe(mesh, Section(), Sides, Arc,
                       [this](float degrees) { return Surfaces::Rib(Lobes, LobeDepth, degrees); });
    return mesh;
}

void LatheMesh::Describe(TypeInfo<LatheMesh>& type) {
    type.Extends<TurnedMesh>().Field("Profile", &LatheMesh::Profile).Field("Smooth", &LatheMesh::Smooth);
    type.Field("Closed", &LatheMesh::Closed);
}

void LatheMesh::OnLoaded() {
    RequireAtLeast("Profile", std::ssize(Profile), 2);
    // With no pieces, Spline would return nothing but its last point.
    RequireAtLeast("Smooth", Smooth, 1);
    TurnedMesh::OnLoaded();
}

Surfaces::Outline LatheMesh::Section() const {
    // Smooth at 1 returns the profile's own points; 3 points with Smooth at 4 give 9, or 13 when
    // closed.
    return Surfaces::Spline(Profile, Smooth, Closed);
}

void SphereMesh::Describe(TypeInfo<SphereMesh>& type) {
    type.Extends<TurnedMesh>().Field("Radius", &SphereMesh::Radius);
}

Surfaces::Outline SphereMesh::Section() const {
    return Surfaces::Arc({}, Vector2(Radius), -90, 90, Clamp(Sides / 2, 5, 16));
}

MeshData SphereMesh::Form() const {
    MeshData mesh = TurnedMesh::Form();
    // The lathe takes its width from Radius.x in both X and Z, so the depth is made up here;
    // Radius.x must not be zero.
    const Vector3 stretch(1, 1, Radius.z / Radius.x);
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        mesh.Positions[i] *= stretch;
        // Normals divide where positions multiply, which keeps them at right angles to the
        // stretched surface.
        mesh.Normals[i] = Normalized(mesh.Normals[i] / stretch);
    }
    return mesh;
}

void BlobMesh::Describe(TypeInfo<BlobMesh>& type) {
    type.Extends<SphereMesh>().Field("Lumps", &BlobMesh::Lumps);
}

MeshData BlobMesh::Form() const {
    MeshData mesh = SphereMesh::Form();
    // The geometric mean of the radii; both lengths below scale with it, so lumps grow with the
    // blob.
    const float size = std::cbrt(Radius.x * Radius.y * Radius.z);
    MeshEditing::Roughen(mesh, Lumps * size, 1.8f * size, Seed);
    return mesh;
}

void CapsuleMesh::Describe(TypeInfo<CapsuleMesh>& type) {
    type.Extends<TurnedMesh>().Field("Radius", &CapsuleMesh::Radius).Field("Height", &CapsuleMesh::Height);
}

Surfaces::Outline CapsuleMesh::Section() const {
    // Half the straight part: 0.5 for the default sizes, and 0, a plain ball, once Height is under
    // two radii.
    const float reach = std::max(Height / 2 - Radius, 0.0f);
    const int steps = Clamp(Sides / 4, 3, 8);
    Surfaces::Outline section = Surfaces::Arc({0, -reach}, Vector2(Radius), -90, 0, steps);
    std::ranges::copy(Surfaces::Arc({0, reach}, Vector2(Radius), 0, 90, steps), std::back_inserter(section));
    return section;
}

void CylinderMesh::Describe(TypeInfo<CylinderMesh>& type) {
    type.Extends<TurnedMesh>().Field("Radius", &CylinderMesh::Radius).Field("TopRadius", &CylinderMesh::TopRadius);
    type.Field("InnerRadius", &CylinderMesh::InnerRadius).Field("Height", &CylinderMesh::Height);
    type.Field("Bevel", &CylinderMesh::Bevel);
}

Surfaces::Outline CylinderMesh::Section() const {
    const float top = TopRadius.value_or(Radius), y = Height / 2;
    // The cut edges never reach inside the hole, however large the bevel.
    Surfaces::Outline section{{InnerRadius, -y}, {std::max(Radius - Bevel, InnerRadius), -y}, {Radius, Bevel - y},
                              {top, y - Bevel},  {std::max(top - Bevel, InnerRadius), y},     {InnerRadius, y}};
    // A pipe returns to its first point, which adds the inner wall.
    if (InnerRadius > 0)
        section.push_back(section.front());
    // Without a bevel the corners coincide: the default six points become four, and a cone's
    // become three.
    section.erase(std::unique(section.begin(), section.end()), section.end());
    return section;
}

void TorusMesh::Describe(TypeInfo<TorusMesh>& type) {
    type.Extends<TurnedMesh>().Field("Radius", &TorusMesh::Radius).Field("TubeRadius", &TorusMesh::TubeRadius);
    type.Field("TubeSides", &TorusMesh::TubeSides);
}

Surfaces::Outline TorusMesh::Section() const {
    // Starts under the tube and passes its outer side first, as AddLathe expects.
    return Surfaces::Arc({Radius, 0}, Vector2(TubeRadius), -90, 270, std::max(TubeSides, 3));
}

void DiscMesh::Describe(TypeInfo<DiscMesh>& type) {
    type.Extends<TurnedMesh>().Field("Radius", &DiscMesh::Radius).Field("InnerRadius", &DiscMesh::InnerRadius);
}

}
