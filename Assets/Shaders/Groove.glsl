// A line cut in a surface, drawn along a tube: dark inlay, glowing from the tube's start as far as "_Distance", which
// counts in "_Length"s along the tube as the mesh was built: metres, unless a material gives the tube's length, so that
// 1 fills it.

instanced vec4 _BaseColor = vec4(0.16, 0.11, 0.06, 1.0);
instanced vec4 _LitColor = vec4(1.0, 0.6, 0.2, 1.0);
instanced float _Distance = 0.0;
uniform float _Glow = 0.9;
uniform float _Length = 1.0;

#ifdef FRAGMENT

vec4 Shade() {
    float along = vUv.y / _Length;
    float pixel = max(fwidth(along), 1e-5);
    float lit = Saturate(0.5 + (_Distance - along) / pixel);
    // The front of the light is brightest.
    float front = exp(-max(_Distance - along, 0.0) * 40.0) * lit;
    vec3 color = mix(_BaseColor.rgb * vColor.rgb, _LitColor.rgb * (_Glow + 1.5 * front), lit);
    return vec4(ThroughAir(color), 1.0);
}

#endif
