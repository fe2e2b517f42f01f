// A skin of light over a clone. As _Shell rises to 1, its bands widen until they close.

#include "Include/Figure.glsl"

uniform vec4 _BaseColor = vec4(1.0);
uniform vec4 _RimColor = vec4(1.0);
instanced float _Shell = 1.0;

#ifdef VERTEX
#define DISPLACES
void Displace(inout vec3 position, inout vec3 normal) {
    position += normal * 0.002;
}
#endif

#ifdef FRAGMENT

vec4 Shade() {
    MakeWay();
    float band = abs(fract(vWorld.y * 14.0 + sin(vWorld.x * 19.0) * 0.2 + sin(vWorld.z * 17.0) * 0.2 - uTime * 1.5) * 2.0 - 1.0);
    float cover = smoothstep(0.0, 0.15, _Shell * 1.15 - band);
    float rim = 1.0 - abs(dot(normalize(vNormal), normalize(uEye - vWorld)));
    vec4 color = mix(_BaseColor, _RimColor, Saturate(rim * 1.2 + band * 0.2));
    return vec4(color.rgb, color.a * cover);
}

#endif
