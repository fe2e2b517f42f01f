// Unrolls a cube over a square, with +Z in the middle.

uniform samplerCube _Cube;

#ifdef FRAGMENT

vec4 Shade() {
    vec2 angles = vLocal.xy * vec2(Pi, Pi / 2.0);
    return textureLod(_Cube, vec3(sin(angles.x) * cos(angles.y), sin(angles.y), cos(angles.x) * cos(angles.y)), 0.0);
}

#endif
