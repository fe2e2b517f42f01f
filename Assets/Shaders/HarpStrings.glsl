// Seven upright strings about the mesh's origin. Each takes its glow and its sway from one pixel of two textures.

#include "Include/Lit.glsl"

instanced vec4 _BaseColor = vec4(0.9, 0.62, 0.22, 1.0);
uniform float _Spacing = 0.13;  // m
uniform float _Length = 1.04;  // m
uniform float PluckMovementRange = 0.1;  // m
uniform sampler2D StringFades;
uniform sampler2D StringPositions;

ivec2 StringAt(float x) {
    return ivec2(clamp(int(round(x / _Spacing)) + 3, 0, 6), 0);
}

#ifdef VERTEX
#define DISPLACES

void Displace(inout vec3 position, inout vec3 normal) {
    vec3 sway = (texelFetch(StringPositions, StringAt(position.x), 0).xyz * 2.0 - 1.0) * PluckMovementRange;
    position.xz += sway.xz * cos(position.y / _Length * Pi);
}

#else

vec4 Shade() {
    Surface s = PlainSurface(_BaseColor);
    s.gloss = 0.6;
    s.emission = _BaseColor.rgb * (0.15 + 5.0 * texelFetch(StringFades, StringAt(vLocal.x), 0).r);
    return Lit(s);
}

#endif
