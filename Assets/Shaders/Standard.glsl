// A lit surface. Its character is one of the keywords WOOD, PLANKS, BARK, BRASS, LEAF, STONE, CLOTH, SKIN and GLASS.
// Wood's grain runs along the mesh's v, in metres. GLASS wants the blend mode Alpha.

#if defined(BRASS) || defined(GLASS)
#define MIRRORS
#endif

#include "Include/Patterns.glsl"

instanced vec4 _BaseColor = vec4(1.0);
// Game code knows the glow by both names; they add up.
instanced vec3 _EmissionColor = vec3(0.0);
instanced vec3 _Emission = vec3(0.0);
// Below 0 they go by the keyword.
uniform float _Glossiness = -1.0;
uniform float _Metallic = -1.0;
#ifdef HIGHLIGHT
instanced float _HighlightAmount = 0.0;
#endif

#ifdef FRAGMENT

#if defined(BRASS)
const vec2 UsualFinish = vec2(0.68, 1.0);
#elif defined(GLASS)
const vec2 UsualFinish = vec2(0.92, 0.0);
#elif defined(BARK) || defined(STONE) || defined(CLOTH)
const vec2 UsualFinish = vec2(0.1, 0.0);
#else
const vec2 UsualFinish = vec2(0.42, 0.0);
#endif

vec4 Shade() {
    Surface s = PlainSurface(_BaseColor * vColor);
    s.gloss = _Glossiness < 0.0 ? UsualFinish.x : _Glossiness;
    s.metal = _Metallic < 0.0 ? UsualFinish.y : _Metallic;
    s.emission = _EmissionColor + _Emission;
#ifdef EXTRA_EMISSION
    s.emission += EXTRA_EMISSION;  // a shader that includes this one may add its own glow
#endif
#ifdef HIGHLIGHT
    s.emission += vec3(0.1, 1.6, 1.2) * _HighlightAmount;
#endif
    ApplyPattern(s);
#ifdef NIGHT_LIGHTING_ON
    s.emission += s.albedo * vec3(0.03, 0.1, 0.22);  // moonlight through the leaves
#endif
    return Lit(s);
}

#endif
