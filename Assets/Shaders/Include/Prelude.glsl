// What every shader starts with. Its own file then gives
//     #ifdef FRAGMENT    vec4 Shade(), the pixel's linear colour, and perhaps
//     #ifdef VERTEX      #define DISPLACES and void Displace(inout vec3 position, inout vec3 normal), in mesh space.

layout(std140, binding = 0) uniform Frame {
    mat4 uWorldToClip;
    vec3 uEye;
    float uTime;
    vec3 uToSun;
    float uFadeToBlack;
    vec3 uSunColor;
    float uHasProbes;
    vec3 uGradeFilter;
    float uGradeSaturation;
    vec3 uEyeForward;
    float uGradeVignette;
    vec4 uGroundShadowArea;
    vec4 uLampPlaces[6];
    vec4 uLampColors[6];
    int uLampCount;
};

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec3 vWorld;
VARYING vec3 vNormal;   // in the world; not of unit length
VARYING vec3 vLocal;    // in the mesh
VARYING vec3 vPattern;  // metres, fixed to the object
VARYING vec2 vUv;
// Taken inside the triangle: at a multisampled edge these would otherwise overshoot into specks.
centroid VARYING vec2 vUv2;      // the mesh's light-map coordinates
centroid VARYING vec4 vColor;
centroid VARYING vec4 vAmbient;  // from the probes or the sky; the sun's visibility in alpha
// The instanced values.
flat VARYING vec4 vValues0;
flat VARYING vec4 vValues1;
flat VARYING vec4 vValues2;
flat VARYING vec4 vValues3;

const float Pi = 3.14159265;

float Saturate(float x) {
    return clamp(x, 0.0, 1.0);
}

float Luminance(vec3 color) {
    return dot(color, vec3(0.2126, 0.7152, 0.0722));
}

#include "Include/Air.glsl"
