#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

class LodGroup;

/// Draws a mesh while it is enabled. Everything here works without a GPU too.
class Renderer : public Component {
public:
    static constexpr int NoLightmap = -1;

    /// Among translucent renderers of one queue a higher order is drawn later, whatever their distances.
    int SortingOrder = 0;
    /// Translucent renderers that share an anchor, such as a canvas, are as far away as it is, and are drawn among
    /// themselves by rising OrderInAnchor.
    Ref<Transform> SortingAnchor;
    int OrderInAnchor = 0;
    /// Whether it darkens the ground below it when it moves, or blocks light in a bake when it is static.
    bool CastsShadow = true;
    /// Into Lighting::Lightmaps; without one it is lit by the probes.
    int LightmapIndex = NoLightmap;
    /// Takes the mesh's LightmapUvs into the map: scale x, y, then offset x, y.
    Vector4 LightmapScaleOffset{1, 1, 0, 0};
    /// While set, it is drawn again with this material after everything else: a highlight.
    Ref<Material> RedrawMaterial;

    static void Describe(TypeInfo<Renderer>& type);

    /// One for each slot of the mesh: the field "Materials", or else the field "Material".
    std::span<const Ref<Material>> SharedMaterials() const;
    void SetSharedMaterials(std::vector<Ref<Material>> value);
    /// The first slot's.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> value);
    /// The first slot's material, replaced on first use by a copy that ends with this renderer.
    Material& OwnMaterial();

    /// Values laid over its materials', to be changed in place; the field "Properties". Made on first use.
    PropertyBlock& Properties() { return block ? *block : block.emplace(); }
    /// Null when there is none. A slot's block is laid over the whole renderer's.
    const PropertyBlock* FindPropertyBlock() const { return block ? &*block : nullptr; }
    const PropertyBlock* FindPropertyBlock(size_t slot) const;
    /// Copies the block; null removes it.
    void SetPropertyBlock(const PropertyBlock* value);
    void SetPropertyBlock(const PropertyBlock* value, size_t slot);
    bool HasPropertyBlock() const;

    /// Null when there is nothing to draw.
    virtual const Mesh* CurrentMesh() = 0;
    /// What a picture draws in place of the current mesh: the same, or a coarser copy that looks no different from
    /// there.
    virtual const Mesh& MeshSeenFrom(const Mesh& current, const View& /*view*/, const Bounds& /*bounds*/) const {
        return current;
    }
    virtual Matrix4 MeshToWorld() const { return GetTransform().LocalToWorld(); }
    /// Of its mesh's blend shape, 0 to 1.
    virtual float BlendFraction() const { return 0.0f; }
    Bounds WorldBounds();
    /// Whether a camera saw it in the last frame that was drawn. Not for gameplay.
    bool IsVisible() const { return visible; }

protected:
    /// A class that overrides one of these calls it too.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// For slots without a material.
    virtual Ref<Material> DefaultMaterial() const;
    /// Before each picture, with the place that it is seen from.
    virtual void PrepareFor(const Vector3& /*viewer*/) {}

private:
    friend class DrawList;
    friend class LodGroup;
    friend class RenderWorld;

    Ref<Material> material, ownMaterial;
    std::vector<Ref<Material>> materials;
    std::optional<PropertyBlock> block;
    std::vector<std::optional<PropertyBlock>> slotBlocks;
    Ref<LodGroup> lodGroup;
    size_t worldIndex = 0;
    /// Its transform's version when last drawn, and the frame from which it has lain still long enough to be merged.
    std::optional<uint32_t> drawnVersion;
    int restsFrom = 0;
    bool seen = false, visible = false;
};

}
