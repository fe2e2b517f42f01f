// One caster's spot in the map of ground shadows, which sums darkness in red and darkness times height in green.

#ifdef FRAGMENT

vec4 Shade() {
    float dark = Saturate(1.0 - dot(vLocal.xy, vLocal.xy));
    return vec4(vec2(1.0, vWorld.y - uEye.y) * dark * dark, 0.0, 1.0);
}

#endif
