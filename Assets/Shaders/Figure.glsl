// Clones and hands, each part in one draw. A vertex colour's alpha tells what the surface is made of:
// FF paint, C0 cloth dyed with _BaseColor, 80 brass, 40 light.
// BARE makes it all skin of _BaseColor, without the trimmings. MAKES_WAY keeps it out of the player's eyes.
// WAVE sends rings of light out over it from _PointerPosition, as strong as _StartEffectWave (0 to 1).

#include "Include/Lit.glsl"
#include "Include/Figure.glsl"

instanced vec4 _BaseColor = vec4(1.0);
#ifdef WAVE
uniform float _StartEffectWave = 0.0;
uniform vec4 _PointerPosition = vec4(0.0);
#endif

bool IsMadeOf(float alpha) {
    return abs(vColor.a - alpha) < 0.125;
}

#if defined(VERTEX) && defined(BARE)
#define DISPLACES
void Displace(inout vec3 position, inout vec3 normal) {
    if (!IsMadeOf(1.0))
        position = vec3(0.0);
}
#endif

#ifdef FRAGMENT

vec4 Shade() {
#ifdef MAKES_WAY
    MakeWay();
#endif
    Surface s = PlainSurface(vec4(vColor.rgb, 1.0));
    s.gloss = 0.4;
    s.sheen = 0.6;
#ifdef BARE
    s.albedo = _BaseColor.rgb;
#else
    if (IsMadeOf(0.75)) {
        s.albedo *= _BaseColor.rgb;
        s.gloss = 0.2;
    } else if (IsMadeOf(0.5)) {
        s.gloss = 0.68;
        s.metal = 0.85;
    } else if (IsMadeOf(0.25)) {
        s.emission = vColor.rgb * 1.2;
        s.albedo *= 0.3;
    }
#endif
#ifdef WAVE
    // Rings 4 cm apart, running outwards at 12 cm a second.
    float ring = 0.5 + 0.5 * cos(6.2832 * (distance(vWorld, _PointerPosition.xyz) / 0.04 - uTime * 3.0));
    s.emission += vec3(1.0, 0.72, 0.3) * (_StartEffectWave * pow(ring, 6.0) * 4.0);
#endif
    // Never quite dark, so that a figure can be read by night.
    s.emission += s.albedo * 0.05;
    return Lit(s);
}

#endif
