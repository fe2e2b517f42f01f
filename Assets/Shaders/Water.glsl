// Level water that ripples and mirrors the sky.

#include "Include/Lit.glsl"
#include "Include/Noise.glsl"

instanced vec4 _BaseColor = vec4(0.03, 0.22, 0.26, 1.0);
uniform float _WaveSize = 3.0;  // m
uniform float _WaveSlope = 0.12;

#ifdef FRAGMENT

vec2 Ripple(vec2 p, vec2 heading, float phase, float pixel) {
    return heading * cos(dot(p, heading) + phase) * Saturate(1.2 - pixel * length(heading) * 0.5) / length(heading);
}

vec4 Shade() {
    vec2 p = vWorld.xz * (2.0 * Pi / _WaveSize);
    float pixel = length(fwidth(p));
    float swell = Noise(p * vec2(0.03, 0.07) + uTime * 0.02), gust = Noise(p * 0.23 - uTime * 0.06);
    vec2 slope = Ripple(p, vec2(0.2, 0.33), uTime * 0.6 + swell * 9.0, pixel) +
                 Ripple(p, vec2(-0.55, 0.8), uTime * 0.9 + gust * 7.0, pixel) +
                 Ripple(p, vec2(1.5, 0.7), uTime * 1.3 - gust * 11.0, pixel) * 0.7 +
                 Ripple(p, vec2(-1.2, -3.1), uTime * 1.9 + (gust + swell) * 14.0, pixel) * 0.5;
    vec3 normal = normalize(vec3(slope.x, 1.0 / (_WaveSlope * (0.2 + swell * 0.7)), slope.y));

    vec3 toEye = normalize(uEye - vWorld);
    vec3 mirrored = reflect(-toEye, normal);
    mirrored.y = abs(mirrored.y);
    float grazing = 1.0 - Saturate(dot(normal, toEye));
    float fresnel = 0.06 + 0.7 * grazing * grazing * grazing * grazing;
    vec3 depths = _BaseColor.rgb * vColor.rgb * (_AmbientSky + uSunColor * Saturate(dot(normal, uToSun))) * (0.85 + swell * 0.3);
    vec3 glitter = uSunColor * Highlight(normal, toEye, uToSun, 0.8) * 0.06;
    return vec4(ThroughAir(mix(depths, SkyGradient(mirrored), fresnel) + glitter), _BaseColor.a);
}

#endif
