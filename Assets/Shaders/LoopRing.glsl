// A dial about the mesh's Z axis that fills clockwise, read from outside on either side of the origin.
// A clone's is driven by _RingProgress and the wrist clock by _Progress.

instanced float _RingProgress = 0.0;
instanced float _Progress = 0.0;
uniform vec4 _BaseColor = vec4(1.0);
uniform vec4 _FaceColor = vec4(0.03, 0.05, 0.06, 1.0);
uniform float _Radius = 0.05;
// The ring's inner edge, as a share of the radius.
uniform float _Inner = 0.5;
uniform float _Segments = 1.0;

#ifdef FRAGMENT

float Inside(float margin, float pixel) {
    return Saturate(margin / pixel + 0.5);
}

vec4 Shade() {
    vec2 at = vec2(vLocal.z > 0.0 ? -vLocal.x : vLocal.x, vLocal.y) / _Radius;
    float radius = length(at), pixel = length(fwidth(at));
    float turn = fract(atan(at.x, at.y) / (2.0 * Pi)), round = 2.0 * Pi * radius;
    float toGap = (0.5 - abs(fract(turn * _Segments) - 0.5)) / _Segments * round;
    float ring = Inside(min(min(radius - _Inner, 0.9 - radius), toGap - 0.04), pixel);
    float filled = Inside((_RingProgress + _Progress - turn) * round, pixel);
    return vec4(ThroughAir(mix(_FaceColor.rgb, _BaseColor.rgb * mix(0.13, 1.2, filled), ring)), 1.0);
}

#endif
