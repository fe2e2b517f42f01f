// A plain colour, times the vertices' and, with the keyword TEXTURED, a texture's. It is part of the interface, which
// fog and grading leave alone, unless it has the keyword IN_AIR.

instanced vec4 _BaseColor = vec4(1.0);
uniform sampler2D _MainTex;

#ifdef FRAGMENT

vec4 Shade() {
    vec4 color = _BaseColor * vColor;
#ifdef TEXTURED
    color *= texture(_MainTex, vUv);
#endif
#ifdef IN_AIR
    color.rgb = ThroughAir(color.rgb);
#endif
    return color;
}

#endif
