/*
 * Keeps the enabled renderers in an unordered list and tells their objects when they come into
 * sight or leave it. Each renderer stores its own index, so that removal needs no search.
 */
#include "engine/render/RenderWorld.h"

#include "engine/reflect/Guard.h"

namespace vessen::inline engine {

void RenderWorld::Add(Renderer& renderer) {
    renderer.worldIndex = renderers.size();
    renderers.push_back(&renderer);
}

void RenderWorld::Remove(Renderer& renderer) {
    // The index alone proves nothing: it is 0 before the first Add and goes stale after a Remove.
    if (renderer.worldIndex >= renderers.size() || renderers[renderer.worldIndex] != &renderer)
        return;
    // The last renderer fills the gap: removing A from A, B, C leaves C, B.
    renderers[renderer.worldIndex] = renderers.back();
    renderers.back()->worldIndex = renderer.worldIndex;
    renderers.pop_back();
    renderer.seen = renderer.visible = false;
}

const Material* RenderWorld::Sky() const {
    return Environments.empty() ? nullptr : Environments.back()->Sky.Get();
}

Ref<Material> RenderWorld::PlainMaterial() {
    return plain;
}

void RenderWorld::SendVisibilityNotices() {
    // Changes are gathered before anyone is told, because a listener that enables or disables a
    // renderer alters the list being walked.
    changed.clear();
    for (Renderer* renderer : renderers) {
        if (renderer->seen != renderer->visible)
            changed.push_back(renderer);
        renderer->visible = std::exchange(renderer->seen, false);
    }
    for (const Ref<Renderer>& renderer : changed) {
        // A listener may add and remove components, or destroy the renderer.
        for (size_t i = 0; renderer && i < renderer->GetGameObject().Components().size(); ++i) {
            Component& listener = *renderer->GetGameObject().Components()[i];
            if (!listener.IsActiveAndEnabled())
                continue;
            if (renderer->visible)
                Guard(&listener, "OnBecameVisible", [&] { listener.OnBecameVisible(); });
            else
                Guard(&listener, "OnBecameInvisible", [&] { listener.OnBecameInvisible(); });
        }
    }
}

}
