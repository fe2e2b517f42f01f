// A petal of the seed flower, which glows for a moment from the game time _TimeStart.

instanced float _TimeStart = 0.0;

#include "Include/Lit.glsl"

#ifdef FRAGMENT

vec4 Shade() {
    Surface s = PlainSurface(vColor);
    s.gloss = 0.2;
    s.emission = vColor.rgb * (0.45 + 0.6 * Saturate(1.0 - 1.5 * (uTime - _TimeStart)));
    return Lit(s);
}

#endif
