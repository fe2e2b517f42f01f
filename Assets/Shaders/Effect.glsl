// Lines, trails, sprites and particles. A keyword picks the shape; without one it is a band with smooth edges.

instanced vec4 _BaseColor = vec4(1.0);
uniform sampler2D _SpriteMap;  // premultiplied

#ifdef FRAGMENT

vec4 Shade() {
    vec4 color = _BaseColor * vColor;
    vec2 offset = abs(vUv * 2.0 - 1.0);
    float falloff = Saturate(1.0 - dot(offset, offset));
#if defined(SPRITE)
    return texture(_SpriteMap, vUv) * vec4(color.rgb * color.a, color.a);
#elif defined(PUFF)
    color.a *= falloff * falloff;
#elif defined(GLOW)
    color.a *= falloff * falloff * falloff * 0.4 + pow(falloff, 14.0);
#elif defined(STAR)
    color.a *= Saturate((1.0 - sqrt(offset.x) - sqrt(offset.y)) * 5.0) + pow(falloff, 6.0) * 0.3;
#elif defined(STREAK)
    color.a *= Saturate(1.0 - offset.y) * Saturate(1.0 - offset.y * offset.y);
#else
    // Never so soft that a thin line fades away.
    color.a *= Saturate((1.0 - offset.y) / min(fwidth(vUv.y) * 2.0, 0.3));
#endif
    return vec4(color.rgb, Saturate(color.a));
}

#endif
