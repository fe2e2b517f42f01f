#pragma once

#include "engine/effects/Ribbon.h"

namespace vessen::inline engine {

/// A line that its object leaves behind in the world. It starts at the object.
class TrailRenderer final : public Ribbon {
public:
    float Time = 0.5f;                ///< seconds that a point lasts
    float MinVertexDistance = 0.02f;  ///< metres
    /// While false, the trail stays where it is and runs out.
    bool Emitting = true;

    static void Describe(TypeInfo<TrailRenderer>& type);

    void Clear();

private:
    void LateUpdate() override;
    void OnDisable() override;
    void BuildMesh(MeshData& mesh) override { BuildRibbon(mesh, Matrix4()); }
    void Follow(const Vector3& position);

    /// Seconds, one for each position.
    std::vector<float> ages;
};

}
