/*
 * Holds what all renderers share: materials, property blocks, bounds and their place in the
 * RenderWorld. A list of materials that is not empty takes precedence over the single material,
 * for reading and for writing.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"

namespace vessen::inline engine {

void Renderer::Describe(TypeInfo<Renderer>& type) {
    type.Field("Material", &Renderer::material).Field("Materials", &Renderer::materials);
    type.Field("Properties", &Renderer::block).Field("CastsShadow", &Renderer::CastsShadow);
    type.Field("SortingOrder", &Renderer::SortingOrder).Field("SortingAnchor", &Renderer::SortingAnchor);
    type.Field("OrderInAnchor", &Renderer::OrderInAnchor);
}

std::span<const Ref<Material>> Renderer::SharedMaterials() const {
    // The span points into this renderer, so do not keep it across a change of its materials.
    return materials.empty() ? std::span(&material, material.WasSet() ? 1 : 0) : std::span(materials);
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> value) {
    materials = std::move(value);
    material = nullptr;
}

Ref<Material> Renderer::SharedMaterial() const {
    return materials.empty() ? material : materials.front();
}

void Renderer::SetSharedMaterial(Ref<Material> value) {
    (materials.empty() ? material : materials.front()) = value;
}

Material& Renderer::OwnMaterial() {
    // Setting another shared material makes the next call clone that one and destroy the earlier
    // copy.
    if (const Ref<Material> current = SharedMaterial(); !ownMaterial || current != ownMaterial) {
        Destroy(std::exchange(ownMaterial, (current ? current : DefaultMaterial())->Clone()));
        SetSharedMaterial(ownMaterial);
    }
    return *ownMaterial;
}

Ref<Material> Renderer::DefaultMaterial() const {
    return Service<RenderWorld>().PlainMaterial();
}

const PropertyBlock* Renderer::FindPropertyBlock(size_t slot) const {
    return slot < slotBlocks.size() && slotBlocks[slot] ? &*slotBlocks[slot] : nullptr;
}

void Renderer::SetPropertyBlock(const PropertyBlock* value) {
    if (value)
        block = *value;
    else
        block.reset();
}

void Renderer::SetPropertyBlock(const PropertyBlock* value, size_t slot) {
    if (value) {
        // The list grows to reach the slot: a first block for slot 2 makes three places, with 0
        // and 1 empty.
        slotBlocks.resize(std::max(slotBlocks.size(), slot + 1));
        slotBlocks[slot] = *value;
    } else if (slot < slotBlocks.size()) {
        // The place stays, only emptied, so HasPropertyBlock has to look into each slot rather
        // than at the list's size.
        slotBlocks[slot].reset();
    }
}

bool Renderer::HasPropertyBlock() const {
    return block || std::ranges::any_of(slotBlocks, [](const auto& slot) { return slot.has_value(); });
}

Bounds Renderer::WorldBounds() {
    const Mesh* mesh = CurrentMesh();
    if (!mesh)
        return {GetTransform().Position(), {}};
    Bounds local = mesh->LocalBounds();
    // The box grows to hold the blended vertices but keeps the unblended ones too, so it may be
    // larger than what is drawn. Positions must be at least as long as BlendPositions, or at()
    // throws.
    if (const float blend = BlendFraction(); blend != 0.0f) {
        const MeshData& data = mesh->Data();
        for (size_t i = 0; i < data.BlendPositions.size(); ++i)
            local.Encapsulate(data.Positions.at(i) + data.BlendPositions[i] * blend);
    }
    return local.Transformed(MeshToWorld());
}

void Renderer::OnEnable() {
    Service<RenderWorld>().Add(*this);
}

void Renderer::OnDisable() {
    Service<RenderWorld>().Remove(*this);
}

void Renderer::OnDestroy() {
    Destroy(ownMaterial);
}

}
