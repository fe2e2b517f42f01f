#pragma once

#include "engine/render/ProceduralRenderer.h"

namespace vessen::inline engine {

/// Lets a component keep pointers' rays off its object and all below it.
class IRaycastFilter {
public:
    virtual bool IsRaycastLocationValid(const Vector3& worldPoint) const = 0;

protected:
    ~IRaycastFilter() = default;
};

/// Where a pointer's ray meets the interface. False when it meets nothing.
struct CanvasHit {
    Ref<GameObject> Target;
    Vector3 Point;          ///< in the world
    float Distance = 0.0f;  ///< m

    explicit operator bool() const { return static_cast<bool>(Target); }
};

/// Draws the graphics on and below its object in one call, parents first, and rebuilds its mesh only when one of them
/// has changed. A canvas inside it is drawn after it, by a call of its own.
class Canvas final : public ProceduralRenderer {
public:
    bool ReceivesPointers = true;
    /// Drawn through whatever stands before it.
    bool OnTop = false;

    static void Describe(TypeInfo<Canvas>& type);

    /// The topmost graphic under the ray on the nearest canvas, from either side.
    static CanvasHit Raycast(const Ray& ray);

private:
    /// A transform that the mesh depends on, as it was when the mesh was built.
    struct Watched {
        Ref<Transform> Node;
        uint32_t Version;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    Ref<Material> DefaultMaterial() const override;
    void PrepareFor(const Vector3& viewer) override;
    void BuildMesh(MeshData& mesh) override;

    CanvasHit TopmostHit(const Ray& ray) const;

    std::vector<Watched> watched;
};

}
