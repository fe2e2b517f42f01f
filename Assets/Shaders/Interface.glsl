// Everything on a canvas: the quads of engine/ui/Painter, which puts their kind and shape in place of a normal.

uniform sampler2D _Glyphs;
uniform sampler2D _Sprites;

flat VARYING vec3 vShape;

#ifdef VERTEX

#define DISPLACES
void Displace(inout vec3 position, inout vec3 normal) {
    vShape = normal;
    normal = vec3(0.0, 0.0, -1.0);
}

#endif

#ifdef FRAGMENT

const int Flat = 0, Glyph = 1, Sprite = 2, Box = 3, Rim = 4;

// Four samples inside the pixel keep thin strokes whole when the letters are only a few pixels tall.
float GlyphCoverage(float edge, vec2 dx, vec2 dy) {
    const float FieldPerTexel = 1.0 / 16.0;
    vec2 size = vec2(textureSize(_Glyphs, 0));
    float texels = max(0.5 * (length(dx * size) + length(dy * size)), 1e-4);
    float lod = max(log2(texels) - 1.5, 0.0);
    float ramp = min(texels * FieldPerTexel * 0.6, edge * 1.6);
    vec2 a = dx * 0.12 + dy * 0.32, b = dx * 0.32 - dy * 0.12;
    vec4 field = vec4(textureLod(_Glyphs, vUv + a, lod).r, textureLod(_Glyphs, vUv - a, lod).r,
                      textureLod(_Glyphs, vUv + b, lod).r, textureLod(_Glyphs, vUv - b, lod).r);
    return dot(clamp((field - edge) / ramp + 0.5, 0.0, 1.0), vec4(0.25));
}

// vUv runs from the box's centre, and vUv2 is half its size.
float BoxCoverage(bool rim, float radius, float rimOrBlur, vec2 dx, vec2 dy) {
    vec2 corner = abs(vUv) - vUv2 + radius;
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
    float pixel = max(0.5 * (length(dx) + length(dy)), 1e-9);
    if (rim)
        return Saturate(0.5 - outside / pixel) - Saturate(0.5 - (outside + rimOrBlur) / pixel);
    float fade = max(rimOrBlur, 0.6 * pixel);
    return 1.0 - smoothstep(-fade, fade, outside);
}

vec4 Shade() {
    vec2 dx = dFdx(vUv), dy = dFdy(vUv);
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
    int kind = int(vShape.x + 0.5);
    if (kind == Flat)
        return color;
    if (kind == Sprite)
        return color * textureGrad(_Sprites, vUv, dx * 0.7, dy * 0.7);
    if (kind != Glyph)
        return color * BoxCoverage(kind == Rim, vShape.y, vShape.z, dx, dy);

    // Blending in linear light thins dark letters and fattens light ones; this evens them out.
    float coverage = GlyphCoverage(vShape.y, dx, dy);
    float forDark = 1.0 - (1.0 - coverage) * (1.0 - coverage);
    return color * mix(forDark, coverage, Saturate(2.0 * Luminance(vColor.rgb)));
}

#endif
