#pragma once

#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

namespace vessen::inline engine {

/// What all the shaders of one picture share: the block Frame of Prelude.glsl, member for member.
struct FrameValues {
    static constexpr int MostLamps = 6;

    /// The left eye's, then the right's; a picture of its own has only the first.
    std::array<Matrix4, 2> WorldToClip;
    std::array<Vector4, 2> Eyes, EyeForwards;
    Vector3 ToSun;
    float Time = 0.0f;
    Vector3 SunColor;
    float FadeToBlack = 1.0f;
    Vector3 GradeFilter{1.0f};
    float GradeSaturation = 1.0f;
    /// The middle of the map of ground shadows, and one over its width.
    Vector4 GroundShadowArea;
    /// Position and one over the squared range; colour.
    std::array<Vector4, MostLamps> LampPlaces, LampColors;
    int LampCount = 0;
    float HasProbes = 0.0f;
    float GradeVignette = 0.0f;
    /// 2 when each instance is drawn once for each eye.
    int Views = 1;

    /// With no light, fade or grade. One view or two, the eyes of a pair.
    static FrameValues Plain(std::span<const View> views);
    static FrameValues OfWorld(std::span<const View> views);
};

/// Between the eyes of a pair.
Vector3 MiddleOf(std::span<const View> views);

/// The baked cube of the nearest reflection probe in range, or null.
const Texture* ReflectionAt(const Vector3& point);

}
