// Lights a surface: baked or ambient light, the sun, lamps, what it mirrors, and the shadows of what moves above it.

#ifdef FRAGMENT

struct Surface {
    vec3 albedo;
    float alpha;
    vec3 normal;
    float gloss;
    float metal;
    float translucency;  // how much light from behind comes through
    float sheen;         // a soft rim, as on cloth or a peach
    vec3 emission;
};

uniform sampler2D uLightmap;
uniform sampler2D uGroundShadows;
uniform samplerCube uReflection;

Surface PlainSurface(vec4 color) {
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    return Surface(color.rgb, color.a, normal, 0.3, 0.0, 0.0, 0.0, vec3(0.0));
}

float GroundShadow(vec3 normal) {
    vec3 offset = vWorld - uGroundShadowArea.xyz;
    vec2 uv = offset.xz * uGroundShadowArea.w;
    vec2 spots = textureLod(uGroundShadows, uv + 0.5, 0.0).rg;
    float above = spots.g / max(spots.r, 1e-3) - offset.y;
    float reach = Saturate(above * 60.0) * Saturate(1.0 - above * 0.4) / (1.0 + 2.0 * max(above, 0.0));
    float inside = Saturate((0.5 - max(abs(uv.x), abs(uv.y))) * 12.0);
    return 1.0 - 0.72 * min(spots.r, 1.0) * reach * inside * Saturate(normal.y);
}

// Without a probe, a bright sky over a darker ground, as bright as the light that reaches the surface.
vec3 Mirrored(vec3 direction, float gloss, vec3 ambient) {
#if defined(REFLECTION_PROBE) && defined(MIRRORS)
    // Brighter than life: what can be grabbed should catch the eye in a dim room.
    return textureLod(uReflection, direction, (1.0 - gloss) * 5.0).rgb * 1.4 + Luminance(ambient) * 0.3;
#else
    float edge = 0.8 - gloss * 0.78;
    float up = smoothstep(-edge, edge, direction.y);
    vec3 sky = mix(_HorizonColor, _SkyColor, Saturate(direction.y) * 0.5);
    return mix(ambient * (0.3 - direction.y * 0.4), sky * min(Luminance(ambient) / max(Luminance(sky), 1e-3) * 2.0, 1.2), up);
#endif
}

// A broad, cheap likeness of a microfacet highlight.
float Highlight(vec3 normal, vec3 toEye, vec3 toLight, float gloss) {
    float rough = (1.0 - gloss) * (1.0 - gloss) + 0.03;
    float along = Saturate(dot(normal, normalize(toEye + toLight)));
    float spread = along * along * (rough * rough - 1.0) + 1.0;
    return min(0.25 * rough * rough / (spread * spread), 40.0);
}

vec4 Lit(Surface s) {
#ifdef LIGHTMAPPED
    vec4 baked = textureLod(uLightmap, vUv2, 0.0);
#else
    vec4 baked = vAmbient;
#endif
    vec3 toEye = normalize(uEye - vWorld);
    float facing = dot(s.normal, uToSun);
    vec3 sun = uSunColor * baked.a;
    vec3 diffuse = baked.rgb + sun * Saturate(facing);
    vec3 shine = sun * Saturate(facing) * Highlight(s.normal, toEye, uToSun, s.gloss);

    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLampPlaces[i].xyz - vWorld;
        float squared = dot(toLamp, toLamp);
        float window = Saturate(1.0 - squared * uLampPlaces[i].w);
        float lit = dot(s.normal, toLamp) * inversesqrt(squared + 1e-6);
        diffuse += uLampColors[i].rgb * (window * window / (1.0 + squared) * max(lit, -lit * s.translucency));
    }

    float against = Saturate(-dot(toEye, uToSun));
    vec3 through = (sun * Saturate(-facing) * (0.6 + against * against) + baked.rgb * 0.3) * s.translucency;
    float rim = 1.0 - Saturate(dot(s.normal, toEye));
    float rim3 = rim * rim * rim;
    vec3 reflectance = mix(vec3(0.04), s.albedo, s.metal);
    vec3 fresnel = mix(reflectance, vec3(1.0), rim3 * rim * s.gloss * s.gloss);
    vec3 mirrored = Mirrored(reflect(-toEye, s.normal), s.gloss, diffuse * 0.4 + baked.rgb * 0.6);
    // Baked lamps leave no highlight, so metal is given one from above, and brighter surroundings than it has.
    shine += baked.rgb * s.metal * Highlight(s.normal, toEye, vec3(0.3, 0.93, 0.2), s.gloss * 0.8);
    mirrored += Luminance(mirrored) * s.metal * 0.8;

    // Metal keeps some body, or it would go black in a dim room.
    vec3 body = s.albedo * (diffuse * (1.0 - 0.74 * s.metal + rim3 * s.sheen) + through * sqrt(s.albedo) * 1.6);
    vec3 glint = shine * reflectance + mirrored * fresnel * max(s.gloss, s.metal);
    // A glow is brightest where it faces the eye, which keeps a lamp's shape.
    vec3 glow = s.emission * (1.0 - rim * vec3(0.6, 0.75, 0.9));
#ifdef GLASS
    // Glass hides more of what is behind it where it mirrors more.
    float alpha = Saturate(s.alpha + (rim3 * 0.7 + Luminance(glint)) * Saturate(s.alpha * 10.0));
    return vec4(ThroughAir((body * s.alpha + glint * 1.5 + baked.rgb * rim3 * 0.4) / max(alpha, 1e-3) + glow), alpha);
#else
    return vec4(ThroughAir((body + glint) * GroundShadow(s.normal) + glow), s.alpha);
#endif
}

#endif
