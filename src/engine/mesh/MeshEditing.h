#pragma once

#include "engine/render/Mesh.h"

namespace vessen::inline engine {

/// These work on a shape while it is assembled: it has normals, colours and both kinds of UV, the light map's still
/// counted in texels, and one slot for each material up to the last that it uses.
namespace MeshEditing {

/// Adds a transformed and tinted copy, slot to slot.
void Append(MeshData& mesh, const MeshData& part, const Matrix4& transform, const Color& tint = Color::White);
void TurnInsideOut(MeshData& mesh);
/// Pushes vertices about by smooth noise. Those that lay together stay together.
void Roughen(MeshData& mesh, float depth, float wavelength, uint32_t seed);
/// Gives each connected patch texels of its own, and brings the light-map UVs into 0..1.
void LayOutLightmap(MeshData& mesh);

}

}
