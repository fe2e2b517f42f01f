/*
 * Turns a bare form into a finished mesh. Build assembles at the default density, then lays out
 * the light map. Assemble changes and paints the prepared form once and appends a copy at each
 * placement. CompoundMesh replaces only the preparation, taking its parts assembled but not built,
 * so the same steps then act on the whole. Seed feeds all the randomness, so the order of draws is
 * part of the result.
 */
#include "engine/mesh/ParametricMesh.h"

#include "engine/mesh/MeshEditing.h"
#include "engine/mesh/Surfaces.h"
#include "engine/system/Error.h"

namespace vessen::inline engine {
namespace {

constexpr float DefaultTexels = 12;  ///< a metre

std::vector<Matrix4> Strew(const MeshScatter& scatter, Random& random) {
    const std::vector<Vector3> path =
        scatter.Along.empty() ? std::vector{Vector3()} : Surfaces::Spline(scatter.Along, 32, false);
    std::vector<Matrix4> placements;
    for (int i = 0; i < scatter.Count; ++i) {
        const Vector3 direction = random.OnUnitSphere();
        // With Hollow at 0, the cube root spreads copies evenly through the volume instead of
        // crowding the middle. With Hollow 0.5, a draw of 0.125 gives 0.5 and so a reach of 0.75.
        const float reach = Lerp(scatter.Hollow, 1.0f, std::cbrt(random.Next()));
        // Each copy takes the middle of its own equal stretch of the path: 3 copies on 97 points
        // take 16, 48 and 80.
        const Vector3 middle = path[(2 * i + 1) * path.size() / (2 * scatter.Count)];
        Quaternion rotation = scatter.Outward ? FromToRotation(Axis::Up, direction) : IdentityRotation;
        // A factor on the right acts in the copy's own axes, so this spins about the +Y that was
        // just aimed.
        rotation *= AngleAxis(random.Range(0.0f, 360.0f), Axis::Up);
        rotation *= AngleAxis(random.Range(-scatter.Tilt, scatter.Tilt), Axis::Right);
        rotation *= AngleAxis(random.Range(-scatter.Tilt, scatter.Tilt), Axis::Forward);
        const Vector3 scale(random.Range(scatter.Scale.x, scatter.Scale.y));
        placements.push_back(ComposeMatrix(middle + direction * scatter.Within * reach, rotation, scale));
    }
    return placements;
}

}

VESSEN_REGISTER(CompoundMesh);

void MeshScatter::Describe(TypeInfo<MeshScatter>& type) {
    type.Field("Count", &MeshScatter::Count).Field("Within", &MeshScatter::Within);
    type.Field("Hollow", &MeshScatter::Hollow).Field("Along", &MeshScatter::Along);
    type.Field("Outward", &MeshScatter::Outward).Field("Tilt", &MeshScatter::Tilt);
    type.Field("Scale", &MeshScatter::Scale);
}

void MeshRepeat::Describe(TypeInfo<MeshRepeat>& type) {
    type.Field("Count", &MeshRepeat::Count).Field("Turn", &MeshRepeat::Turn).Field("Move", &MeshRepeat::Move);
}

void ParametricMesh::Describe(TypeInfo<ParametricMesh>& type) {
    type.Field("Inside", &ParametricMesh::Inside).Field("Roughen", &ParametricMesh::Roughen);
    type.Field("Color", &ParametricMesh::Color)
        .Field("TopColor", &ParametricMesh::TopColor)
        .Field("Vary", &ParametricMesh::Vary);
    type.Field("Scale", &ParametricMesh::Scale)
        .Field("Rotation", &ParametricMesh::Rotation)
        .Field("Position", &ParametricMesh::Position);
    type.Field("Scatter", &ParametricMesh::Scatter)
        .Field("At", &ParametricMesh::At)
        .Field("Repeat", &ParametricMesh::Repeat);
    type.Field("Seed", &ParametricMesh::Seed)
        .Field("Slot", &ParametricMesh::Slot)
        .Field("Texels", &ParametricMesh::Texels);
    type.Field("Blend", &ParametricMesh::Blend);
}

void ParametricMesh::RequireAtLeast(std::string_view field, int64_t count, int least) {
    if (count < least)
        throw ContentError("[{}] needs at least {}", field, least);
}

// Slot comes first because Assemble inserts that many slots. Density changes light-map UVs and not
// the number of vertices, so the default will do. Derived kinds check their own fields before
// calling this, since it may build their form.
void ParametricMesh::OnLoaded() {
    RequireAtLeast("Slot", Slot, 0);
    if (Blend && Assemble(DefaultTexels).Positions.size() != Blend->Data().Positions.size())
        throw ContentError("[Blend] needs as many vertices as the mesh has");
}

MeshData ParametricMesh::Prepare(float texels) const {
    MeshData form = Form();
    for (const Vector2& uv : form.Uvs)
        form.LightmapUvs.push_back(uv * texels);
    form.Colors.assign(form.Positions.size(), Color::White);
    form.Slots = {form.Whole()};
    return form;
}

void ParametricMesh::Paint(MeshData& form) const {
    float bottom = Infinity, top = -Infinity;
    for (const Vector3& position : form.Positions) {
        bottom = std::min(bottom, position.y);
        top = std::max(top, position.y);
    }
    // Multiplies, so that a compound tints its parts' colours instead of replacing them.
    for (size_t i = 0; i < form.Colors.size(); ++i)
        form.Colors[i] =
            form.Colors[i] * Lerp(Color, TopColor.value_or(Color), InverseLerp(bottom, top, form.Positions[i].y));
}

std::vector<Matrix4> ParametricMesh::Placements(Random& random) const {
    const Matrix4 own = ComposeMatrix({}, Rotation, Scale);
    std::vector<Matrix4> placements;
    Quaternion turn;
    for (int i = 0; i < Repeat.Count; ++i, turn = Repeat.Turn * turn)
        for (const Vector3& offset : At) {
            // Move adds up in a straight line while turn swings Position and offset about the
            // origin. A quarter turn with Count 4 closes a ring, and a Move of 0.5 up makes it a
            // spiral whose last copy is 1.5 higher.
            const Matrix4 place = ComposeMatrix(Repeat.Move * static_cast<float>(i) + turn * (Position + offset), turn);
            // Each place draws a scatter of its own. The product reads from the right: scale and
            // rotate the form, strew it, then place it.
            for (const Matrix4& strewn : Scatter ? Strew(*Scatter, random) : std::vector{Matrix4(1.0f)})
                placements.push_back(place * strewn * own);
        }
    return placements;
}

MeshData ParametricMesh::Assemble(float inheritedTexels) const {
    MeshData form = Prepare(Texels.value_or(inheritedTexels));
    if (Inside)
        MeshEditing::TurnInsideOut(form);
    if (Roughen.x != 0)
        MeshEditing::Roughen(form, Roughen.x, Roughen.y, Seed);
    Paint(form);
    // Empty slots in front shift the form's own back: with Slot 1, a compound's slots 0 and 1
    // become 1 and 2.
    form.Slots.insert(form.Slots.begin(), Slot, {});

    MeshData mesh;
    Random random(Seed);
    // Placements makes all its draws before the first tint, so changing Vary moves no copy. With
    // Vary 0.2, a draw of 0.5 gives a grey of 0.9.
    for (const Matrix4& placement : Placements(random))
        MeshEditing::Append(mesh, form, placement, (Color::White * (1 - Vary * random.Next())).WithAlpha(1));
    return mesh;
}

MeshData ParametricMesh::Build() const {
    MeshData mesh = Assemble(DefaultTexels);
    MeshEditing::LayOutLightmap(mesh);
    if (mesh.Slots.size() == 1)
        mesh.Slots.clear();
    if (Blend)
        for (size_t i = 0; i < mesh.Positions.size(); ++i) {
            // Offsets from the finished mesh, paired by index: a height of 1.0 with a target of
            // 1.5 stores 0.5.
            mesh.BlendPositions.push_back(Blend->Data().Positions.at(i) - mesh.Positions[i]);
            mesh.BlendNormals.push_back(Blend->Data().Normals.at(i) - mesh.Normals[i]);
        }
    return mesh;
}

void CompoundMesh::Describe(TypeInfo<CompoundMesh>& type) {
    type.Extends<ParametricMesh>().Field("Parts", &CompoundMesh::Parts);
}

MeshData CompoundMesh::Prepare(float texels) const {
    MeshData mesh;
    for (const Ref<ParametricMesh>& part : Parts)
        MeshEditing::Append(mesh, part->Assemble(texels), Matrix4(1.0f));
    return mesh;
}

}
