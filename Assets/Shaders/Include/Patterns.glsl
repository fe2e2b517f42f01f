// The surfaces' character, chosen by keyword. Each takes a point in metres, with x along the grain.

#include "Include/Lit.glsl"
#include "Include/Noise.glsl"

uniform float _PatternScale = 1.0;     // higher is finer
uniform float _PatternStrength = 1.0;
uniform vec2 _PlankSize = vec2(2.4, 0.22);  // m

#ifdef FRAGMENT

// 1 while a detail of that many repeats a metre is larger than a pixel, then 0: fine patterns would sparkle far away.
float Resolvable(float pixel, float repeats) {
    return Saturate(1.6 - pixel * repeats * 2.0);
}

// Warm materials grow redder as they darken.
void Darken(inout Surface s, float amount) {
    s.albedo *= max(1.0 - amount * _PatternStrength * vec3(0.85, 1.0, 1.15), 0.0);
}

// Tilts the normal as if the surface stood out by so many metres.
void Emboss(inout Surface s, float height) {
    vec3 acrossX = cross(dFdy(vWorld), s.normal), acrossY = cross(s.normal, dFdx(vWorld));
    float area = dot(dFdx(vWorld), acrossX);
    vec3 slope = (dFdx(height) * acrossX + dFdy(height) * acrossY) * sign(area) / max(abs(area), 1e-14);
    s.normal = normalize(s.normal - slope * _PatternStrength);
}

void Wood(inout Surface s, vec3 p, float pixel) {
    float figure = Noise(p * vec3(0.7, 5.0, 5.0));
    float ring = fract(figure * 5.0 + p.y * 9.0 + p.z * 19.0);
    float late = (ring * ring * Saturate((1.0 - ring) * 6.0) - 0.26) * Resolvable(pixel, 30.0);
    float fibre = (Noise(vec2(p.x * 5.0, p.z * 150.0)) - 0.5) * Resolvable(pixel, 130.0);
    Darken(s, late * 0.36 + fibre * 0.16 + (figure - 0.5) * 0.3);
    s.gloss *= 1.0 - late * 0.3;
}

// Boards side by side, their ends staggered.
void Planks(inout Surface s, vec3 p, float pixel) {
    float across = p.z / _PlankSize.y;
    float along = p.x / _PlankSize.x + Hash(floor(across)) * 7.0;
    float board = Hash(floor(across) * 31.0 + floor(along));
    vec2 toEdge = (0.5 - abs(fract(vec2(along, across)) - 0.5)) * _PlankSize;
    float gap = Saturate(1.0 - min(toEdge.x, toEdge.y) / (0.005 + pixel)) * 0.008 / (0.008 + pixel);
    Wood(s, p + board * 9.0, pixel);
    Darken(s, (board - 0.5) * 0.3 * Resolvable(pixel, 3.0) + gap * 0.75);
}

void Bark(inout Surface s, vec3 p, float pixel) {
    float broad = Noise(p * vec3(0.35, 1.6, 1.6));
    float ridge = abs(Noise(p * vec3(1.1, 4.0, 11.0) + broad * 2.0) * 2.0 - 1.0);
    float furrow = (1.0 - smoothstep(0.0, 0.55, ridge) - 0.4) * Resolvable(pixel, 9.0);
    float flake = abs(Noise(vec2(p.x * 7.0, p.z * 55.0 + ridge * 3.0)) * 2.0 - 1.0);
    float crack = (Saturate(1.0 - flake * 2.5) - 0.28) * Resolvable(pixel, 55.0);
    Darken(s, furrow * 0.42 + crack * 0.2 + (broad - 0.5) * 0.4);
    Emboss(s, -furrow * 0.008);
}

// Beaten by hand, and duller in patches.
void Brass(inout Surface s, vec3 p, float pixel) {
    float patina = Noise(p * 9.0);
    Darken(s, (patina - 0.5) * 0.3);
    s.gloss *= 1.06 - patina * 0.16;
    Emboss(s, Noise(p * 45.0) * 0.0007 * Resolvable(pixel, 90.0));
}

// A midrib at u = 0, with veins that sweep towards the tip. They grow with v, to suit a leaf of any size.
void Leaf(inout Surface s, vec3 p, float pixel) {
    float along = max(vUv.y, 1e-3), side = abs(vUv.x) / along, blur = length(fwidth(vUv)) / along;
    float rib = Saturate(1.0 - side / (0.02 + blur));
    float vein = Saturate(1.0 - abs(fract(log2(along) * 3.0 - side * 5.0) - 0.5) * 8.0) * 0.5;
    float pale = max(rib, vein) * Resolvable(blur, 6.0) * 0.5 + (Noise(p * 3.0) - 0.5) * 0.5;
    s.albedo *= 1.0 + pale * _PatternStrength * vec3(1.3, 0.9, 0.4);
    s.translucency = 0.7;
}

void Stone(inout Surface s, vec3 p, float pixel) {
    float cloud = Noise(p * 2.7), grit = (Noise(p * 23.0 + cloud * 3.0) - 0.5) * Resolvable(pixel, 25.0);
    s.albedo *= 1.0 + ((cloud - 0.5) * 0.4 + grit * 0.22) * _PatternStrength;
    Emboss(s, cloud * 0.05 + grit * 0.0012);
}

void Cloth(inout Surface s, vec3 p, float pixel) {
    vec3 threads = abs(fract(p * 140.0) - 0.5);
    float weave = (threads.x + threads.y + threads.z - 0.75) * Resolvable(pixel, 160.0);
    Darken(s, weave * 0.35 + (Noise(p * vec3(9.0, 30.0, 30.0)) - 0.5) * 0.16);
    s.sheen = 0.9;
}

// The freckled bloom of a fruit, or brushed paint.
void Skin(inout Surface s, vec3 p, float pixel) {
    Darken(s, (Noise(p * 16.0) - 0.5) * 0.3 * Resolvable(pixel, 16.0));
    s.sheen = 0.7;
    s.translucency = 0.2;
}

void ApplyPattern(inout Surface s) {
#if defined(WOOD) || defined(PLANKS) || defined(BARK)
    // A slow drift through the timber keeps a mesh's parts from looking alike.
    vec3 p = vec3(vUv.y, dot(vPattern, vec3(0.11, 0.09, 0.1)), vUv.x) * _PatternScale;
#else
    vec3 p = vPattern * _PatternScale;
#endif
    vec3 change = fwidth(p);
    float pixel = max(change.y, max(change.z, change.x * 0.3));
#if defined(PLANKS)
    Planks(s, p, pixel);
#elif defined(WOOD)
    Wood(s, p, pixel);
#elif defined(BARK)
    Bark(s, p, pixel);
#elif defined(BRASS)
    Brass(s, p, pixel);
#elif defined(LEAF)
    Leaf(s, p, pixel);
#elif defined(STONE)
    Stone(s, p, pixel);
#elif defined(CLOTH)
    Cloth(s, p, pixel);
#elif defined(SKIN)
    Skin(s, p, pixel);
#endif
}

#endif
