// The teleport arc: a thread of light with beads that run along it.

uniform vec4 _Tint = vec4(1.0);
uniform float _ScrollSpeed = 0.0;  // arc lengths a second

#ifdef FRAGMENT

vec4 Shade() {
    const float Beads = 14.0;
    float across = abs(vUv.y * 2.0 - 1.0);
    float along = fract((vUv.x - uTime * _ScrollSpeed) * Beads);
    // Each bead is a drop: it swells slowly and ends round.
    float bead = smoothstep(0.25, 0.85, along) * sqrt(Saturate((1.0 - along) / 0.15));
    float width = mix(0.3, 0.85, bead);
    float body = Saturate((width - across) / max(fwidth(across) * 1.5, 0.08) + 0.5);
    float core = Saturate(1.0 - across / width) * bead;
    float alpha = max(body, 0.3 * (1.0 - across)) * smoothstep(0.0, 0.04, vUv.x);
    return vec4(mix(_Tint.rgb, vec3(1.0), core * 0.7 * _Tint.a), alpha * _Tint.a);
}

#endif
