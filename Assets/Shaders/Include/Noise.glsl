// Value noise from arithmetic alone. All of it lies in 0..1.

vec4 Hash4(vec4 n) {
    n = fract(n * 0.1031);
    n *= n + 33.33;
    return fract(n * (n + n));
}

float Hash(float n) {
    return Hash4(vec4(n)).x;
}

float Noise(vec2 p) {
    vec2 cell = floor(p), f = p - cell;
    f = f * f * (3.0 - 2.0 * f);
    vec4 corners = Hash4(cell.x + cell.y * 57.0 + vec4(0.0, 1.0, 57.0, 58.0));
    vec2 rows = mix(corners.xz, corners.yw, f.x);
    return mix(rows.x, rows.y, f.y);
}

float Noise(vec3 p) {
    vec3 cell = floor(p), f = p - cell;
    f = f * f * (3.0 - 2.0 * f);
    vec4 base = dot(cell, vec3(1.0, 57.0, 113.0)) + vec4(0.0, 1.0, 57.0, 58.0);
    vec4 corners = mix(Hash4(base), Hash4(base + 113.0), f.z);
    vec2 rows = mix(corners.xz, corners.yw, f.x);
    return mix(rows.x, rows.y, f.y);
}
