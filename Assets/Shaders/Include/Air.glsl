// What lies between a surface and the eye. The environment's sky material sets these for every shader.

uniform vec3 _SkyColor = vec3(0.16, 0.38, 0.72);      // straight up
uniform vec3 _HorizonColor = vec3(0.92, 0.76, 0.56);
uniform vec3 _GroundColor = vec3(0.2, 0.32, 0.34);    // straight down
uniform vec3 _FogColor = vec3(0.85, 0.74, 0.58);
uniform float _FogDensity = 0.003;                    // per metre
uniform vec3 _AmbientSky = vec3(0.5, 0.52, 0.58);     // light from above and below, where none is baked
uniform vec3 _AmbientGround = vec3(0.3, 0.22, 0.15);

vec3 SkyGradient(vec3 direction) {
    float low = 1.0 - abs(direction.y);
    float haze = low * low;
    vec3 color = mix(direction.y > 0.0 ? _SkyColor : _GroundColor, _HorizonColor, haze * haze * low);
    float sunward = max(dot(direction, uToSun), 0.0);
    sunward *= sunward;
    sunward *= sunward;
    return color + uSunColor * sunward * sunward * 0.16;
}

// Leaves the middle tones alone and rolls the highlights off; then the post-processing volumes have their say.
vec3 Grade(vec3 color) {
    const float knee = 0.7;
    vec3 over = max(color - knee, 0.0);
    color = min(color, knee) + over / (1.0 + over / (1.05 - knee));
    float ahead = dot(normalize(vWorld - uEye), uEyeForward);
    float vignette = 1.0 - uGradeVignette * Saturate((1.0 - ahead) * 2.5);
    return mix(vec3(Luminance(color)), color, uGradeSaturation) * uGradeFilter * vignette;
}

// The last step for whatever belongs to the world rather than the interface.
vec3 ThroughAir(vec3 color) {
    // The first tens of metres count for less, or bright fog would grey the shadows indoors.
    float far = distance(vWorld, uEye);
    return Grade(mix(_FogColor, color, exp(-_FogDensity * far * far / (far + 80.0))));
}
