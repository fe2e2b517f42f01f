#pragma once

#include "engine/effects/Ribbon.h"

namespace vessen::inline engine {

/// A line through the points that it is given, the field "Positions".
class LineRenderer final : public Ribbon {
public:
    /// Otherwise the points are in its object's space.
    bool UseWorldSpace = true;

    static void Describe(TypeInfo<LineRenderer>& type);

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// New points lie at the origin.
    void SetPositionCount(int count);
    const Vector3& Position(int index) const { return positions.at(index); }
    void SetPosition(int index, const Vector3& position);
    void SetPositions(std::span<const Vector3> points);

private:
    void BuildMesh(MeshData& mesh) override;
};

}
