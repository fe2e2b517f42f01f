// What a clone's shaders share.

#define NEEDS_ORIGIN
flat VARYING vec3 vOrigin;  // the mesh's, in the world

#ifdef FRAGMENT

// A clone appears where the player stands: a part that is close to the eye dissolves as a whole.
void MakeWay() {
    float grain = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    if (min(distance(uEye, vOrigin) - 0.24, distance(uEye, vWorld) - 0.13) < 0.05 * grain)
        discard;
}

#endif
