// The standard surface, shaking by _Amplitude metres _Frequency times a second, and glowing _Emissive by its alpha.

instanced float _Amplitude = 0.0;
instanced float _Frequency = 0.0;
instanced vec4 _Emissive = vec4(0.0);

#ifdef VERTEX
#define DISPLACES

void Displace(inout vec3 position, inout vec3 normal) {
    float phase = uTime * _Frequency * 2.0 * Pi;
    position += _Amplitude * vec3(sin(phase), sin(phase * 1.31 + 1.7), sin(phase * 0.77 + 3.1));
}

#endif

#define EXTRA_EMISSION (_Emissive.rgb * _Emissive.a)
#include "Standard.glsl"
