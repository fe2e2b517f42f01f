// A ring on a quad one unit wide, which fills clockwise from the top.

instanced vec4 _BaseColor = vec4(1.0);
instanced float _Progress = 0.0;
uniform vec4 _TrackColor = vec4(0.0, 0.0, 0.0, 0.5);

#ifdef FRAGMENT

const float Radius = 0.39, TrackHalfWidth = 0.1, ArcHalfWidth = 0.068;

vec4 Shade() {
    vec2 point = vLocal.xy;
    float pixel = max(length(fwidth(point)) * 0.7, 1e-6);
    float fromRing = abs(length(point) - Radius);
    float end = Saturate(_Progress) * 2.0 * Pi;
    float fromEnds = min(distance(point, vec2(0.0, Radius)), distance(point, Radius * vec2(sin(end), cos(end))));
    float fromArc = atan(-point.x, -point.y) + Pi <= end ? fromRing : fromEnds;

    float arc = _Progress > 0.0 ? Saturate(0.5 + (ArcHalfWidth - fromArc) / pixel) : 0.0;
    vec4 color = mix(_TrackColor, _BaseColor, arc);
    return vec4(color.rgb, color.a * Saturate(0.5 + (TrackHalfWidth - fromRing) / pixel));
}

#endif
