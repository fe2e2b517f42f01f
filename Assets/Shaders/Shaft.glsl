// The standard surface on a stalk that stands up its mesh's Y from 0 to _Length, and bends by _BendDegrees about the
// level axis _TwistDegrees clockwise from +Z; each height turns in proportion, so the tip turns the whole way.

instanced float _TwistDegrees = 0.0;
instanced float _BendDegrees = 0.0;
uniform float _Length = 1.0;  // m

#ifdef VERTEX
#define DISPLACES

vec3 TurnAbout(vec3 v, vec3 axis, float angle) {
    return v * cos(angle) + cross(axis, v) * sin(angle) + axis * dot(axis, v) * (1.0 - cos(angle));
}

void Displace(inout vec3 position, inout vec3 normal) {
    float twist = radians(_TwistDegrees);
    vec3 axis = vec3(sin(twist), 0.0, cos(twist));
    float angle = radians(_BendDegrees) * clamp(position.y / _Length, 0.0, 1.0);
    position = TurnAbout(position, axis, angle);
    normal = TurnAbout(normal, axis, angle);
}

#endif

#include "Standard.glsl"
