/*
 * Turns the enabled renderers into draw items for one view or a pair of eyes. Collect clears the
 * last picture's lists, builds a frustum for each view and hands the renderers to Add, which
 * splits them by material slot into items drawn on their own and items offered to the static
 * batches. Finish runs after the last offer and receives the item list.
 */
#include "engine/render/DrawList.h"

#include "engine/reflect/Guard.h"
#include "engine/render/FrameValues.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/system/FrameProfile.h"

namespace vessen::inline engine {

namespace {

constexpr float LargestCaster = 0.8f;  ///< m from its centre
/// A static object that is moved after all leaves its batch for so long.
constexpr int FramesToRest = 60;
constexpr int RedrawQueue = 5000;

const Texture* LightmapOf(const Renderer& renderer) {
    const std::vector<Ref<Texture>>& maps = Service<Lighting>().Lightmaps;
    // The cast turns a negative index into a huge number, so one test rejects both -1 and an index
    // past the end.
    return static_cast<size_t>(renderer.LightmapIndex) < maps.size() ? maps[renderer.LightmapIndex].Get() : nullptr;
}

DrawItem::Depth DepthOf(const Renderer& renderer, const Vector3& center, const View& view) {
    const Transform* anchor = renderer.SortingAnchor.Get();
    // Depths compare member by member, so the sorting order outranks distance. At 2 m and 5 m the
    // nearness is -2 and -5, which puts the farther one first in ascending order. Renderers with
    // the same anchor share its distance and serial, so OrderInAnchor decides between them. Add
    // fills in the slot.
    return {renderer.SortingOrder, -Distance(anchor ? anchor->Position() : center, view.Position),
            anchor ? anchor->Serial() : 0, renderer.OrderInAnchor, renderer.Serial()};
}

}

void DrawList::Collect(std::span<const View> views) {
    items.clear();
    casters.clear();
    frustums.clear();
    for (const View& view : views)
        frustums.emplace_back(view);
    // Everything but the position is the first eye's. At least one view is required.
    View middle = views.front();
    middle.Position = MiddleOf(views);
    const std::vector<Renderer*>& renderers = Service<RenderWorld>().Renderers();
    {
        const FrameProfile::Scope timed("Cull");
        for (size_t i = 0; i < renderers.size(); ++i)
            Guard(renderers[i], "drawing", [&] { Add(*renderers[i], middle, frustums); });
    }
    const FrameProfile::Scope timed("StaticBatches");
    batches.Finish(items);
}

void DrawList::Add(Renderer& renderer, const View& view, std::span<const Frustum> frustums) {
    const GameObject& object = renderer.GetGameObject();
    if (!view.CullingMask.Contains(object.Layer()) || (renderer.lodGroup && !renderer.lodGroup->Shows(renderer, view)))
        return;
    // Runs before the frustum test, so renderers out of sight are prepared too. The mesh and
    // bounds are read only afterwards.
    renderer.PrepareFor(view.Position);
    const Mesh* mesh = renderer.CurrentMesh();
    if (!mesh)
        return;
    const Bounds bounds = renderer.WorldBounds();
    const bool inSight = std::ranges::any_of(frustums, [&](const Frustum& frustum) { return frustum.Touches(bounds); });
    // Only ever set here, so a Collect that misses the renderer does not wipe out a sighting by
    // another.
    renderer.seen |= inSight;

    DrawItem item{.Shape = mesh,
                  .ToWorld = renderer.MeshToWorld(),
                  .Lightmap = LightmapOf(renderer),
                  .LightmapScaleOffset = renderer.LightmapScaleOffset,
                  .Center = bounds.Center,
                  .Blend = renderer.BlendFraction(),
                  .Order = DepthOf(renderer, bounds.Center, view)};
    // Batches are made of whole meshes, and a static object is drawn either in one or on its own.
    const Mesh& shown = object.IsStatic() || !inSight ? *mesh : renderer.MeshSeenFrom(*mesh, view, bounds);
    const MeshData& data = mesh->Data();
    const std::span<const Ref<Material>> materials = renderer.SharedMaterials();
    bool solid = false;
    // A mesh without slots is drawn once with each material, which lays one over another.
    const size_t passes = data.Slots.empty() ? std::max<size_t>(materials.size(), 1) : data.Slots.size();
    // Four slots with two materials take materials 0, 1, 1 and 1. With neither slots nor materials
    // there is still one pass, in the default material.
    for (size_t slot = 0; slot < passes; ++slot) {
        // The item is reused from slot to slot, and the branch for single items below may have
        // pointed it at the other mesh.
        item.Shape = mesh;
        item.Range = data.Range(slot);
        if (item.Range.IndexCount == 0)
            continue;
        // Slots beyond the materials take the last one.
        const Material* material = materials.empty() ? nullptr : materials[std::min(slot, materials.size() - 1)].Get();
        item.Surface = material ? material : &*renderer.DefaultMaterial();
        item.Queue = item.Surface->EffectiveQueue();
        item.Blocks = {renderer.FindPropertyBlock(slot), renderer.FindPropertyBlock()};
        item.Order.Slot = slot;
        // Noted whether in sight or not, because a thing outside the picture can still be a shadow
        // caster.
        solid |= item.Surface->Blend == BlendMode::Opaque;
        if (CanMerge(renderer, item)) {
            batches.Offer(item, inSight);
        } else if (inSight) {
            item.Shape = &shown;
            // The range found above belongs to the whole mesh. The shown one has its own, which
            // may be empty for this slot.
            item.Range = shown.Data().Range(slot);
            if (item.Range.IndexCount > 0)
                items.push_back(item);
        }
    }

    if (inSight && renderer.RedrawMaterial) {
        // Over what was drawn, or it would show through where the two differ.
        item.Shape = &shown;
        item.Range = shown.Data().Whole();
        item.Surface = renderer.RedrawMaterial.Get();
        item.Queue = RedrawQueue;
        item.Blocks = {};
        items.push_back(item);
    }
    // Extents are half sizes: a cube of 0.8 m has a length of 0.69 and is listed, one of 1 m has
    // 0.87 and is not.
    if (solid && renderer.CastsShadow && !object.IsStatic() && Length(bounds.Extents) < LargestCaster)
        casters.push_back(bounds);
}

bool DrawList::CanMerge(Renderer& renderer, const DrawItem& item) {
    if (!renderer.GetGameObject().IsStatic() || !renderer.As<MeshRenderer>())
        return false;
    const uint32_t version = renderer.GetTransform().Version();
    // Stores the new version and compares it with the old. On the first visit there is no old one,
    // so the object counts as resting at once. A change noticed in frame 100 keeps it out of
    // batches until frame 160, and another starts the wait anew. Later slots of the same renderer
    // find equal versions, but restsFrom still holds them back.
    if (std::exchange(renderer.drawnVersion, version).value_or(version) != version)
        renderer.restsFrom = Time::FrameCount() + FramesToRest;
    // Without a lightmap the item is lit by probes at its own centre, so it stays single while
    // there are probes.
    const bool needsOwnProbe = !item.Lightmap && Service<Lighting>().Probes;
    return Time::FrameCount() >= renderer.restsFrom && item.Queue < Material::SkyQueue && item.Blend == 0.0f &&
           !needsOwnProbe && !renderer.lodGroup && !renderer.HasPropertyBlock();
}

}
