// The flash where a bell was struck, for the blend mode Additive: a halo that fades by _AlphaScale.

instanced vec4 _BaseColor = vec4(1.0);
instanced float _AlphaScale = 1.0;

#ifdef FRAGMENT

vec4 Shade() {
    float facing = Saturate(dot(normalize(vNormal), normalize(uEye - vWorld)));
    return vec4(_BaseColor.rgb * (_BaseColor.a * _AlphaScale * facing * facing), 1.0);
}

#endif
