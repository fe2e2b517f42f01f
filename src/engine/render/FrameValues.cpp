/*
 * Works out the values that the shaders of one picture share, from its views and from the lights,
 * volumes and probes in use. OfWorld starts with Plain and adds to it in steps. HasProbes has to
 * be set before AddLamps, which reads it to leave out baked lamps.
 */
#include "engine/render/FrameValues.h"

#include "engine/render/RenderWorld.h"

namespace vessen::inline engine {

namespace {

void AddSun(FrameValues& frame, const RenderWorld& world) {
    // A bare scene, such as a test's, still shows its shapes.
    if (world.Lights.empty() && world.Environments.empty()) {
        frame.ToSun = Normalized(Vector3(-0.45f, 0.75f, -0.5f));
        frame.SunColor = {0.85f, 0.72f, 0.54f};
    }
    for (const Ref<Light>& light : world.Lights) {
        // Each directional light overwrites the one before, so the last in the list wins. Forward
        // runs along the rays, hence the minus.
        if (light->Type == LightType::Directional) {
            frame.ToSun = -light->GetTransform().Forward();
            frame.SunColor = light->LinearColor();
        }
    }
}

/// Keeps those that matter most to the viewer.
void AddLamps(FrameValues& frame, const RenderWorld& world, const Vector3& viewer) {
    std::array<float, FrameValues::MostLamps> importance{};
    for (const Ref<Light>& light : world.Lights) {
        if (light->Type != LightType::Point || (light->Baked && frame.HasProbes != 0.0f) || light->Range <= 0.0f)
            continue;
        const Vector3 place = light->GetTransform().Position();
        // Intensity 2 and range 10 at 3 m give 20 / 10 = 2. The added 1 keeps the divisor above
        // zero when the viewer stands at the lamp.
        const float own = light->Intensity * light->Range / (1.0f + LengthSquared(place - viewer));
        // Zero marks a free slot, and the first of equals is found, so slots fill from 0 upwards.
        // Once all six are taken, a lamp must beat the weakest to replace it.
        const auto least = std::ranges::min_element(importance);
        if (own <= *least)
            continue;
        *least = own;
        const auto slot = static_cast<int>(least - importance.begin());
        frame.LampPlaces[slot] = {place, 1.0f / (light->Range * light->Range)};
        frame.LampColors[slot] = {light->LinearColor(), 0.0f};
        frame.LampCount = std::max(frame.LampCount, slot + 1);
    }
}

void AddGrade(FrameValues& frame, const RenderWorld& world) {
    for (const Ref<PostProcessVolume>& volume : world.Volumes) {
        const Vector3 filter = Vector3(volume->Filter.ToLinear()) * std::exp2(volume->Exposure);
        // Volumes multiply, so their order does not matter here. An exposure of 1 with a white
        // filter doubles the light, and at weight 0.5 gives 1.5. The vignette takes the strongest
        // instead.
        frame.GradeFilter *= Lerp(Vector3(1.0f), filter, volume->Weight);
        frame.GradeSaturation *= Lerp(1.0f, volume->Saturation, volume->Weight);
        frame.GradeVignette = std::max(frame.GradeVignette, Lerp(0.0f, volume->Vignette, volume->Weight));
    }
}

}

FrameValues FrameValues::Plain(std::span<const View> views) {
    FrameValues frame{.ToSun = Axis::Up, .Time = static_cast<float>(Time::Now())};
    for (size_t eye = 0; eye < views.size() && eye < 2; ++eye) {
        frame.WorldToClip[eye] = views[eye].WorldToClip();
        frame.Eyes[eye] = {views[eye].Position, 1.0f};
        frame.EyeForwards[eye] = {views[eye].Rotation * Axis::Forward, 0.0f};
    }
    return frame;
}

FrameValues FrameValues::OfWorld(std::span<const View> views) {
    const RenderWorld& world = Service<RenderWorld>();
    FrameValues frame = Plain(views);
    // The value is how bright the picture looks, and shaders scale linear light.
    const float fade = Clamp01(ShaderGlobals().GetFloat("_FadeToBlack", 1.0f));
    frame.FadeToBlack = Color{fade, fade, fade}.ToLinear().x;
    frame.HasProbes = Service<Lighting>().Probes ? 1.0f : 0.0f;
    AddSun(frame, world);
    AddLamps(frame, world, MiddleOf(views));
    AddGrade(frame, world);
    return frame;
}

Vector3 MiddleOf(std::span<const View> views) {
    Vector3 sum(0.0f);
    for (const View& view : views)
        sum += view.Position;
    // An empty span would divide zero by zero.
    return sum / static_cast<float>(views.size());
}

const Texture* ReflectionAt(const Vector3& point) {
    const Texture* nearest = nullptr;
    float least = Infinity;
    for (const Ref<ReflectionProbe>& probe : Service<RenderWorld>().ReflectionProbes) {
        const float distance = Distance(probe->GetTransform().Position(), point);
        // One comparison covers both limits: after a probe at 4 m, one at 3 m with a range of 2 is
        // still refused, as 3 is not below 2.
        if (probe->BakedTexture && distance < std::min(least, probe->Range)) {
            least = distance;
            nearest = probe->BakedTexture.Get();
        }
    }
    return nearest;
}

}
