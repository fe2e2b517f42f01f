// What every shader ends with.

#ifdef VERTEX

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aUvs;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aBlendPosition;
layout(location = 5) in vec3 aBlendNormal;
layout(location = 6) in mat3x4 aRows;
layout(location = 9) in mat3x4 aLight;
layout(location = 12) in mat4 aValues;

void main() {
#ifdef STEREO
    vEye = EYE;
#ifndef MULTIVIEW
    gl_Layer = EYE;
#endif
#endif
    vValues0 = aValues[0];
    vValues1 = aValues[1];
    vValues2 = aValues[2];
    vValues3 = aValues[3];
    vUv = aUvs.xy;
    vColor = aColor;

    // A static batch keeps its members' pattern space where others have their blend shape.
    bool merged = aValues[3].w < -1e5;
    float blend = merged ? 0.0 : aValues[3].w;
    vec3 position = aPosition + aBlendPosition * blend;
    vec3 normal = aNormal + aBlendNormal * blend;
    mat3 axes = transpose(mat3(aRows));
    vec3 scale = vec3(length(axes[0]), length(axes[1]), length(axes[2]));
    vLocal = aPosition;
    vPattern = merged ? aBlendPosition : aPosition * scale;
#ifdef DISPLACES
    Displace(position, normal);
#endif
    vWorld = vec4(position, 1.0) * aRows;
#ifdef NEEDS_ORIGIN
    vOrigin = vec4(0.0, 0.0, 0.0, 1.0) * aRows;
#endif
    vNormal = normalize(axes * (normal / max(scale * scale, 1e-12)));

#ifdef LIGHTMAPPED
    vUv2 = aUvs.zw * aLight[0].xy + aLight[0].zw;
#else
    vUv2 = aUvs.zw;
    vec3 probed = max(vec4(vNormal, 1.0) * aLight, 0.0);
    vAmbient = vec4(mix(mix(_AmbientGround, _AmbientSky, vNormal.y * 0.5 + 0.5), probed, uHasProbes), aValues[3].z);
#endif

    gl_Position = uWorldToClip * vec4(vWorld, 1.0);
#ifdef AT_INFINITY
    gl_Position.z = gl_Position.w * 0.999995;
#endif
}

#else

layout(location = 0) out vec4 oColor;

void main() {
    vec4 color = Shade();
    oColor = vec4(color.rgb * uFadeToBlack, color.a);
}

#endif
