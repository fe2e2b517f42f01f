// A toll booth's face: two slate leaves that part from the middle and show a green light with a tick on it.
// The mesh's u and v are metres from its centre.

instanced float _SlideAmount = 0.0;
uniform float _Radius = 0.19;

#include "Include/Lit.glsl"

#ifdef FRAGMENT

float DistanceToStroke(vec2 p, vec2 from, vec2 to) {
    vec2 along = to - from;
    return length(p - from - along * Saturate(dot(p - from, along) / dot(along, along)));
}

vec4 Shade() {
    vec2 p = vUv / _Radius;
    float pixel = fwidth(p.x) + fwidth(p.y);
    float pastEdge = abs(p.x) - (_SlideAmount * 1.15 - 0.08);
    float open = 1.0 - smoothstep(-pixel, 0.0, pastEdge);
    float trim = 1.0 - smoothstep(0.05, 0.05 + pixel, pastEdge);

    vec2 corner = vec2(-0.12, -0.34);
    float tick = min(DistanceToStroke(p, vec2(-0.44, 0.0), corner), DistanceToStroke(p, corner, vec2(0.46, 0.34)));
    vec3 light = mix(vec3(0.2, 0.5, 0.08) * (1.0 - 0.55 * dot(p, p)), vec3(1.0, 0.92, 0.7),
                     1.0 - smoothstep(0.1, 0.1 + pixel, tick));

    vec3 leaf = mix(vec3(0.028, 0.053, 0.06), vec3(0.8, 0.53, 0.16), trim);
    Surface s = PlainSurface(vec4(leaf * (1.0 - open), 1.0));
    s.emission = light * open;
    return Lit(s);
}

#endif
