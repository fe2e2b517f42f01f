/*
 * Draws a canvas's graphics as one mesh and finds which of them a ray hits. Both jobs use
 * WalkCanvas, which goes parents first and carries transform, fade, ray blocking and clip down the
 * tree, so that what is painted last also wins the ray. Enabled canvases stand in one shared list,
 * which Raycast goes through after settling pending layouts. BuildMesh records the transforms it
 * met, and PrepareFor compares them to tell whether the mesh is out of date.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/Assets.h"
#include "engine/system/Engine.h"
#include "engine/text/TextAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Painter.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Canvas);

VESSEN_START_HOOK(InstallLayout, StartRank::Engine) {
    engine.Loop().InsertAfter(Phase::LateUpdateComponents, "RebuildLayouts", Layout::Flush);
}

namespace {

struct EnabledCanvases {
    std::vector<Ref<Canvas>> List;
};

struct CanvasMaterials {
    Ref<Material> InWorld = Make(false), OnTop = Make(true);

    static Ref<Material> Make(bool onTop) {
        const Ref<Material> material = Assets::Create<Material>();
        material->Shader = "Interface";
        material->Blend = BlendMode::Premultiplied;
        material->Cull = CullMode::Off;
        material->DepthTest = !onTop;
        material->Queue = onTop ? Material::OverlayQueue : Material::TranslucentQueue;
        material->Properties.SetTexture("_Glyphs", Service<TextAtlas>().GlyphTexture());
        material->Properties.SetTexture("_Sprites", Service<TextAtlas>().SpriteTexture());
        return material;
    }
};

/// What the objects from the canvas down to one of its own make of that one's graphics.
struct Surroundings {
    Matrix4 ToCanvas;
    float Alpha = 1.0f;
    bool BlocksRaycasts = true;
    /// In the canvas's space.
    std::optional<Bounds> Clip;

    // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. Once one group stops blocking rays, no
    // group further down can turn that on again.
    void Apply(const CanvasGroup& group) {
        Alpha *= group.Alpha();
        BlocksRaycasts &= group.BlocksRaycasts;
    }

    // Narrows the clip to what it shares with the rectangle. Bounds are upright in the canvas's
    // space, so a turned rectangle clips by the box around it.
    void ClipTo(const Rect& rect) {
        const Bounds own = Bounds::FromMinMax({rect.Min(), 0}, {rect.Max(), 0}).Transformed(ToCanvas);
        const Vector3 low = Clip ? Max(Clip->Min(), own.Min()) : own.Min();
        // Raising the upper corner to the lower one keeps the result from turning inside out when
        // the two do not meet: x from 0 to 10 against 20 to 30 gives 20 to 20, which has no width.
        Clip = Bounds::FromMinMax(low, Max(low, Clip ? Min(Clip->Max(), own.Max()) : own.Max()));
    }

    std::optional<Rect> LocalClip() const {
        if (!Clip)
            return std::nullopt;
        const Bounds local = Clip->Transformed(Inverse(ToCanvas));
        return Rect{local.Min().x, local.Min().y, local.Size().x, local.Size().y};
    }
};

/// Calls `visit(object, surroundings)` in drawing order, leaving out inactive objects and inner canvases.
template <class F>
void Walk(GameObject& object, Surroundings around, const F& visit) {
    ForEachEnabled<CanvasGroup>(object, [&](const CanvasGroup& group) {
        around.Apply(group);
        if (const Ref<LayoutRect> rect = object.GetComponent<LayoutRect>(); rect && group.Clips())
            around.ClipTo(rect->LocalRect());
    });
    visit(object, around);
    for (const Ref<Transform>& child : object.GetTransform().Children())
        if (child->GetGameObject().IsActiveSelf() && !child->GetComponent<Canvas>()) {
            // Each child gets a copy, or its transform and clip would leak into its siblings.
            Surroundings below = around;
            below.ToCanvas *= ComposeMatrix(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
            Walk(child->GetGameObject(), below, visit);
        }
}

/// Groups above the canvas fade it too, but do not clip it.
template <class F>
void WalkCanvas(const Canvas& canvas, const F& visit) {
    Surroundings around;
    // Climbs to the root, past any outer canvas, since the walk itself starts at this canvas and
    // would miss those groups.
    for (Ref<Transform> above = canvas.GetTransform().Parent(); above; above = above->Parent())
        ForEachEnabled<CanvasGroup>(above->GetGameObject(), [&](const CanvasGroup& group) { around.Apply(group); });
    Walk(canvas.GetGameObject(), around, visit);
}

// One refusal by an enabled filter is enough, be it on the object or anywhere above it, even
// beyond the canvas.
bool PassesFilters(const GameObject& object, const Vector3& point) {
    bool passes = true;
    for (Ref<Transform> node = object.GetTransform(); node; node = node->Parent())
        ForEachEnabled<IRaycastFilter>(node->GetGameObject(),
                                       [&](IRaycastFilter& filter) { passes &= filter.IsRaycastLocationValid(point); });
    return passes;
}

CanvasHit HitOn(GameObject& object, const Surroundings& around, const Ray& ray) {
    bool isTarget = false;
    ForEachEnabled<Graphic>(object, [&](const Graphic& graphic) { isTarget |= graphic.RaycastTarget; });
    // A null here also stands for an object that is no target or whose groups let rays through.
    const Ref<LayoutRect> rect = isTarget && around.BlocksRaycasts ? object.GetComponent<LayoutRect>() : nullptr;
    const std::optional<Vector2> local = rect ? rect->Project(ray) : std::nullopt;
    if (!local || !rect->LocalRect().Contains(*local) || (around.Clip && !around.LocalClip()->Contains(*local)))
        return {};
    const Vector3 point = object.GetTransform().TransformPoint({*local, 0});
    return PassesFilters(object, point) ? CanvasHit{object, point, Distance(point, ray.Origin)} : CanvasHit();
}

}

void Canvas::Describe(TypeInfo<Canvas>& type) {
    type.Extends<Renderer>().Field("ReceivesPointers", &Canvas::ReceivesPointers).Field("OnTop", &Canvas::OnTop);
}

CanvasHit Canvas::Raycast(const Ray& ray) {
    // A ray cast in a fixed step must not depend on whether a frame has ended since the last change.
    Layout::Flush();
    // The first hit is taken whatever its distance, as the empty one has distance 0. A tie goes to
    // the canvas that was enabled later.
    CanvasHit nearest;
    for (const Ref<Canvas>& canvas : Service<EnabledCanvases>().List)
        if (const CanvasHit hit = canvas->ReceivesPointers ? canvas->TopmostHit(ray) : CanvasHit())
            if (!nearest || hit.Distance <= nearest.Distance)
                nearest = hit;
    return nearest;
}

CanvasHit Canvas::TopmostHit(const Ray& ray) const {
    CanvasHit topmost;
    WalkCanvas(*this, [&](GameObject& object, const Surroundings& around) {
        // A later object is painted over an earlier one, so the last hit is kept.
        if (const CanvasHit hit = HitOn(object, around, ray))
            topmost = hit;
    });
    return topmost;
}

void Canvas::PrepareFor(const Vector3&) {
    // A transform that is gone counts as moved, since the mesh was built with it.
    const auto moved = [](const Watched& each) { return !each.Node || each.Node->LocalVersion() != each.Version; };
    if (std::ranges::any_of(watched, moved))
        MarkDirty();
}

void Canvas::BuildMesh(MeshData& mesh) {
    watched.clear();
    Painter painter(mesh);
    WalkCanvas(*this, [&](GameObject& object, const Surroundings& around) {
        // The canvas's own transform is left out: the mesh is in its space, so moving the canvas
        // needs no rebuild. Objects without a graphic are watched too, since they carry those
        // below them.
        if (&object != &GetGameObject())
            watched.push_back({object.GetTransform(), object.GetTransform().LocalVersion()});
        ForEachEnabled<Graphic>(object, [&](const Graphic& graphic) {
            painter.Begin(around.ToCanvas, around.Alpha, around.LocalClip());
            graphic.Paint(painter);
        });
    });
    Service<TextAtlas>().Commit();
}

Ref<Material> Canvas::DefaultMaterial() const {
    return OnTop ? Service<CanvasMaterials>().OnTop : Service<CanvasMaterials>().InWorld;
}

void Canvas::OnEnable() {
    CastsShadow = false;
    Renderer::OnEnable();
    Service<EnabledCanvases>().List.emplace_back(this);
    OnParentChanged();
}

void Canvas::OnDisable() {
    std::erase(Service<EnabledCanvases>().List, Ref(this));
    Renderer::OnDisable();
}

// Ends with the outermost canvas above as the anchor and the number of canvases above as the
// order. With C inside B inside A, C gets A and 2, B gets A and 1, and A gets itself and 0.
void Canvas::OnParentChanged() {
    SortingAnchor = GetTransform();
    OrderInAnchor = 0;
    for (Ref<Transform> above = GetTransform().Parent(); above; above = above->Parent())
        if (above->GetComponent<Canvas>()) {
            SortingAnchor = above;
            ++OrderInAnchor;
        }
    MarkDirty();
}

}
