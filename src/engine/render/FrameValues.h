#pragma once

#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

namespace vessen::inline engine {

/// What all the shaders of one picture share: the block Frame of Prelude.glsl, member for member.
struct FrameValues {
    static constexpr int MostLamps = 6;

    Matrix4 WorldToClip;
    Vector3 Eye;
    float Time = 0.0f;
    Vector3 ToSun;
    float FadeToBlack = 1.0f;
    Vector3 SunColor;
    float HasProbes = 0.0f;
    Vector3 GradeFilter{1.0f};
    float GradeSaturation = 1.0f;
    Vector3 EyeForward;
    float GradeVignette = 0.0f;
    /// The middle of the map of ground shadows, and one over its width.
    Vector4 GroundShadowArea;
    /// Position and one over the squared range; colour.
    std::array<Vector4, MostLamps> LampPlaces, LampColors;
    int LampCount = 0;
    std::array<int, 3> Padding{};

    /// With no light, fade or grade.
    static FrameValues Plain(const View& view);
    static FrameValues OfWorld(const View& view);
};

/// The baked cube of the nearest reflection probe in range, or null.
const Texture* ReflectionAt(const Vector3& point);

}
