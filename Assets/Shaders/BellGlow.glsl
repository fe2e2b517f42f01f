// A lit surface that glows by _LitAmount, 0 to 1, in _GlowColor: the bells of the bell beast and its lamps.

uniform vec3 _GlowColor = vec3(1.0, 0.72, 0.32);
instanced float _LitAmount = 0.0;
#define EXTRA_EMISSION (_GlowColor * _LitAmount)

#include "Standard.glsl"
