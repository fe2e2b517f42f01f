// A gradient with the sun or moon, drifting clouds and stars. Air.glsl has the gradient's colours.

#define AT_INFINITY

#include "Include/Noise.glsl"

uniform vec3 _CloudColor = vec3(1.0, 0.9, 0.78);
uniform float _CloudCover = 0.45;  // 0 to 1
uniform float _Stars = 0.0;        // their brightness
uniform float _SunSize = 2.0;      // degrees from its centre

#ifdef FRAGMENT

float Stars(vec3 direction) {
    vec3 p = direction * 70.0, cell = floor(p);
    vec4 chance = Hash4(dot(cell, vec3(1.0, 157.0, 113.0)) + vec4(0.0, 271.3, 613.7, 947.1));
    float glow = Saturate(1.0 - distance(p - cell, 0.25 + 0.5 * chance.xyz) * 5.5);
    return glow * glow * Saturate(chance.w * 3.0 - 1.8) * (3.0 + sin(uTime * 2.0 + chance.x * 40.0));
}

// Its colour, and how much of the sky it hides.
vec4 Cloud(vec3 direction, vec3 sky) {
    vec2 p = direction.xz / (abs(direction.y) + 0.22) * 1.5 + uTime * vec2(0.006, 0.002) + 40.0;
    float broad = Noise(p);
    float density = broad * 0.58 + Noise(p * 2.3 + broad) * 0.28 + Noise(p * 5.9) * 0.14 + _CloudCover * 0.6 - 0.8;
    vec3 color = mix(_CloudColor * 1.5, mix(_CloudColor, sky, 0.4), smoothstep(0.08, 0.36, density));
    return vec4(color, smoothstep(0.0, 0.16, density) * smoothstep(0.02, 0.22, direction.y) * 0.9);
}

vec4 Shade() {
    vec3 direction = normalize(vWorld - uEye);
    vec3 sky = SkyGradient(direction);
    float fromSun = distance(direction, uToSun) / radians(_SunSize);
    vec3 sunTint = uSunColor / max(Luminance(uSunColor), 0.01);
    vec3 lights = sunTint * (Saturate((1.0 - fromSun) * 12.0) * 2.0 + 0.3 / (1.0 + fromSun * fromSun * 0.4));
    lights += _Stars * Stars(direction) * Saturate(direction.y * 5.0);
    vec4 cloud = Cloud(direction, sky);
    vec3 color = mix(sky + lights, cloud.rgb, cloud.a);

    // Far water and land sink into the fog, so the horizon does too.
    color = mix(color, _FogColor, Saturate(_FogDensity * 1000.0) * exp(-abs(direction.y) * 28.0));
    float dither = fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698))) - 0.5;
    return vec4(Grade(color * (1.0 + dither * 0.02)), 1.0);
}

#endif
