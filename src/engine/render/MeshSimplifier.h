#pragma once

#include "engine/render/Mesh.h"

namespace vessen::inline engine {

/// A coarser copy of a mesh, with the same slots.
struct SimplifiedMesh {
    MeshData Data;
    /// How far its surface strays from the original's, at most, in the mesh's units.
    float Error = 0.0f;
};

/// Keeps as few of each slot's triangles as it can while the surface strays by no more than that share of the mesh's
/// size. The vertices that are left keep all that they carry, the blend shape with them; seams between colours or
/// normals stay where they were.
SimplifiedMesh Simplify(const MeshData& mesh, float relativeError);

}
