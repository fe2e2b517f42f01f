// Lit air, for the blend mode Additive: a sphere becomes a halo and a tube a sunbeam. It thins out towards the mesh's
// outline, and as the eye comes near.

instanced vec4 _BaseColor = vec4(1.0);
uniform float _Softness = 4.0;

#ifdef FRAGMENT

vec4 Shade() {
    vec3 toEye = uEye - vWorld;
    float thickness = pow(Saturate(dot(normalize(vNormal), normalize(toEye))), _Softness);
    vec4 color = _BaseColor * vColor;
    return vec4(color.rgb * (color.a * thickness * smoothstep(0.1, 2.0, length(toEye))), 1.0);
}

#endif
