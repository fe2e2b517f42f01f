#pragma once

#include "engine/render/ProceduralRenderer.h"

namespace vessen::inline engine {

/// A band through points that turns its face to the viewer. Its u runs along it from 0 to 1, and its v across.
class Ribbon : public ProceduralRenderer {
public:
    float StartWidth = 0.01f, EndWidth = 0.01f;  ///< metres, whatever the object's scale
    Color StartColor = Color::White, EndColor = Color::White;

    static void Describe(TypeInfo<Ribbon>& type);

    std::span<const Vector3> Positions() const { return positions; }
    /// Moves every point.
    void Shift(const Vector3& offset);

protected:
    /// The matrix takes the positions into the world.
    void BuildRibbon(MeshData& mesh, const Matrix4& toWorld) const;

    std::vector<Vector3> positions;

private:
    bool IsInWorldSpace() const final { return true; }
    bool FacesViewer() const final { return true; }
    Ref<Material> DefaultMaterial() const final;
};

}
