// What every shader starts with. Its own file then gives
//     #ifdef FRAGMENT    vec4 Shade(), the pixel's linear colour, and perhaps
//     #ifdef VERTEX      #define DISPLACES and void Displace(inout vec3 position, inout vec3 normal), in mesh space.

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

// Where STEREO is defined, one draw can make the pictures of both eyes: by multiview (MULTIVIEW), or by drawing each
// instance uViews times, once into each layer of the target. EYE is 0 for the left eye, and for a picture of its own.
#if defined(STEREO) && defined(VERTEX) && defined(MULTIVIEW)
layout(num_views = 2) in;
#define EYE int(gl_ViewID_OVR)
#elif defined(STEREO) && defined(VERTEX)
#define EYE (gl_InstanceID % uViews)
#elif defined(STEREO)
#define EYE vEye
#else
#define EYE 0
#endif
#ifdef STEREO
flat VARYING int vEye;
#endif

layout(std140, binding = 0) uniform Frame {
    mat4 uWorldToClips[2];
    vec4 uEyes[2];
    vec4 uEyeForwards[2];
    vec3 uToSun;
    float uTime;
    vec3 uSunColor;
    float uFadeToBlack;
    vec3 uGradeFilter;
    float uGradeSaturation;
    vec4 uGroundShadowArea;
    vec4 uLampPlaces[6];
    vec4 uLampColors[6];
    int uLampCount;
    float uHasProbes;
    float uGradeVignette;
    int uViews;
};

#define uWorldToClip uWorldToClips[EYE]
#define uEye uEyes[EYE].xyz
#define uEyeForward uEyeForwards[EYE].xyz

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
