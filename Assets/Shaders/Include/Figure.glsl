// What a clone's shaders share.

#ifdef FRAGMENT

// A clone appears where the player stands: what is close to the eye dissolves.
void MakeWay() {
    float grain = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    if (distance(uEye, vWorld) < 0.25 + 0.06 * grain)
        discard;
}

#endif
