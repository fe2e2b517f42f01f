// Marks of light, coloured by their vertices. With the keyword RIM it is brightest at a shape's outline, and pulses.

instanced vec4 _BaseColor = vec4(1.0);
instanced float _Alpha = 1.0;

#ifdef FRAGMENT

vec4 Shade() {
    vec4 color = _BaseColor * vColor;
#ifdef RIM
    float rim = 1.0 - abs(dot(normalize(vNormal), normalize(uEye - vWorld)));
    color.a *= mix(0.25, 1.0, rim) * (0.85 + 0.15 * sin(uTime * 4.0 * Pi));
#endif
    return vec4(color.rgb, color.a * _Alpha);
}

#endif
