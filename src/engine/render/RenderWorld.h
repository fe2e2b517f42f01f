#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"

namespace vessen::inline engine {

/// The enabled components that take part in a picture. The short lists are in the order of enabling.
class RenderWorld {
public:
    std::vector<Ref<Camera>> Cameras;
    std::vector<Ref<Light>> Lights;
    std::vector<Ref<Environment>> Environments;
    std::vector<Ref<PostProcessVolume>> Volumes;
    std::vector<Ref<ReflectionProbe>> ReflectionProbes;

    const std::vector<Renderer*>& Renderers() const { return renderers; }
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

    /// Null without an environment.
    const Material* Sky() const;
    /// For renderers without a material.
    Ref<Material> PlainMaterial();
    /// Tells the objects whose renderers came into the frame's pictures, or left them.
    void SendVisibilityNotices();

private:
    std::vector<Renderer*> renderers;
    std::vector<Ref<Renderer>> changed;
    Material plain;
};

}
