// Marks of light, coloured by their vertices. With the keyword RIM it is a pulsing halo around any shape.

instanced vec4 _BaseColor = vec4(1.0);
instanced float _Alpha = 1.0;

#if defined(VERTEX) && defined(RIM)
#define DISPLACES

void Displace(inout vec3 position, inout vec3 normal) {
    position += normal * 0.008;
}

#endif
#ifdef FRAGMENT

vec4 Shade() {
#ifdef RIM
    float rim = 1.0 - abs(dot(normalize(vNormal), normalize(uEye - vWorld)));
    vec4 color = vec4(_BaseColor.rgb, mix(0.1, 1.0, smoothstep(0.1, 0.6, rim)) * (0.85 + 0.15 * sin(uTime * 4.0 * Pi)));
#else
    vec4 color = _BaseColor * vColor;
#endif
    return vec4(color.rgb, color.a * _Alpha);
}

#endif
