// Falling water on a mesh that hangs from its origin or, with RIPPLES, the rings where it lands. For the blend mode Alpha.

#include "Include/Noise.glsl"

instanced vec4 _BaseColor = vec4(0.45, 0.75, 0.85, 1.0);
uniform float _waterFade = 0.0;  // 0 is full water and 2 none
uniform float _Reach = 20.0;  // m: the height of the fall, or the radius of the rings

#ifdef FRAGMENT

vec4 Shade() {
#ifdef RIPPLES
    float along = length(vLocal.xz) / _Reach;
    float foam = smoothstep(0.4, 1.0, sin(along * 26.0 - uTime * 3.0 + Noise(vLocal.xz * 1.3) * 4.0)) + Saturate(1.0 - along * 3.5);
    float alpha = Saturate(foam) * Saturate(1.0 - along);
#else
    // Streaks lengthen as the water gathers speed.
    float along = Saturate(-vLocal.y / _Reach);
    vec3 p = vec3(vNormal.xz * 3.5, sqrt(along) * 9.0 - uTime * 4.0);
    float foam = smoothstep(0.35, 0.75, Noise(p) * 0.65 + Noise(p * 2.7) * 0.35);
    float thickness = Saturate(abs(dot(normalize(vNormal.xz), normalize(uEye.xz - vWorld.xz))) * 1.8);
    float alpha = mix(0.55, 0.95, foam) * thickness;
#endif
    alpha *= Saturate((2.0 - _waterFade - along) * 2.0);
    vec3 light = _AmbientSky + uSunColor * 0.25;
    return vec4(ThroughAir(mix(_BaseColor.rgb, vec3(1.0), Saturate(foam)) * light), alpha);
}

#endif
