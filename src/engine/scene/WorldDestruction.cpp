/*
 * Ends objects in stages: a mark or a timer leads to DestroyNow, which disables components, calls
 * OnDestroy and detaches, then Bury moves the memory to the graveyard and FreeDestroyed releases
 * it. The dying flags are set before any callback runs, so nested calls do not end the same thing
 * twice. Code further up the stack may still hold plain pointers to buried objects, so
 * FreeDestroyed must wait until no such code is running.
 */
#include "engine/scene/World.h"

#include "engine/reflect/Guard.h"
#include "engine/system/Clock.h"
#include "engine/system/FrameProfile.h"
#include "engine/system/Memory.h"

namespace vessen::inline engine {

void World::DestroyLater(Ref<Object> target) {
    if (const Ref<GameObject> object = target.As<GameObject>())
        object->marked = true;
    else if (const Ref<Component> component = target.As<Component>())
        component->marked = true;
    // A target may be queued twice; once the first turn has buried it, its other Ref is empty and
    // the second turn does nothing.
    marked.push_back(target);
}

void World::DestroyAfter(Ref<Object> target, float seconds) {
    // The delay runs on fixed time: 0.5 seconds asked for at 2.0 falls due at the first
    // DestroyMarked where FixedTime is 2.5 or more.
    timed.push_back({target, Service<Clock>().FixedTime + seconds});
}

void World::DestroyMarked() {
    std::erase_if(timed, [this](const TimedDestruction& entry) {
        const bool due = entry.Time <= Service<Clock>().FixedTime;
        if (due)
            DestroyLater(entry.Target);
        return due;
    });
    // By index: each destruction may mark more.
    for (size_t i = 0; i < marked.size(); ++i)
        Guard(nullptr, "Destroy", [&] { DestroyNow(marked[i]); });
    marked.clear();
}

void World::DestroyNow(Ref<Object> target) {
    if (const Ref<GameObject> object = target.As<GameObject>()) {
        const Ref<Transform> root = object->transform;
        DestroyObjects({&root, 1});
    } else if (target.As<Transform>() || target.As<Scene>()) {
        throw Error("[{}] cannot be destroyed by itself.", target->ToString());
    } else if (Component* component = target.As<Component>().Get()) {
        if (component->dying)
            return;
        Batch batch(*this);
        batch.Items.push_back(component);
        End(batch);
        // Taken off the object only after OnDestroy, which can thus still find the component
        // there.
        std::erase(component->gameObject->components, component);
        Bury(*component);
    } else if (target) {
        Bury(*target);
    }
}

void World::End(Batch& components) {
    // One that is dying already is seen out by the call, further up the stack, that began it.
    std::erase_if(components.Items,
                  [](const Ref<Component>& component) { return std::exchange(component->dying, true); });
    // With dying set, Refresh stops the routines and gives OnDisable to those that were live. This
    // finishes for the whole batch before the first OnDestroy; components that never woke get
    // neither call.
    for (const Ref<Component>& component : components.Items)
        if (component)
            Refresh(*component);
    components.Call("OnDestroy", &Component::OnDestroy);
}

void World::DestroyObjects(std::span<const Ref<Transform>> roots) {
    Batch transforms(*this), components(*this);
    for (const Ref<Transform>& root : roots) {
        if (root->GetGameObject().dying)
            continue;
        // Collected while the tree is whole, before callbacks can change it.
        components.AddTree(root->GetGameObject());
        root->GetGameObject().ForEachInTree([&](GameObject& object) {
            if (!std::exchange(object.dying, true))
                transforms.Items.push_back(object.transform);
            object.active = false;
        });
    }
    End(components);
    // Emitted after the OnDestroy calls but before anything is buried, so listeners can still
    // reach the objects.
    for (const Ref<Component>& transform : transforms.Items)
        if (transform)
            transform->gameObject->OnDestroyed.Emit();

    // Burying one object takes everything beneath it along, so the Refs of those descendants are
    // empty when their turn comes.
    for (const Ref<Component>& ref : transforms.Items) {
        if (!ref)
            continue;
        Transform& top = ref->GetTransform();
        // Read before Detach, because this parent is told at the end that its children changed.
        Transform* const parent = top.parent;
        top.Detach();
        // Plain pointers are listed first, since clearing children while walking them would cut
        // the walk short.
        std::vector<GameObject*> tree;
        top.GetGameObject().ForEachInTree([&](GameObject& object) { tree.push_back(&object); });
        for (GameObject* object : tree) {
            // Code further up the stack may still search these remains; it finds nothing.
            object->transform->children.clear();
            for (const Ref<Component>& component : std::exchange(object->components, {}))
                Bury(*component);
            Bury(*object);
        }
        ChildrenChanged(parent);
    }
}

void World::DestroyRoots(Scene& scene) {
    // Again and again, since OnDestroy may put new objects into the scene.
    while (!scene.roots.empty())
        DestroyObjects(std::vector(scene.roots));
}

void World::DestroyEverything() {
    while (!SceneFiles.All.empty())
        SceneFiles.Unload(SceneFiles.All.back());
    DestroyRoots(*SceneFiles.Persistent);
    Routines.Clear();
    // Takes what lies outside the hierarchy, such as the scene objects themselves; Bury runs no
    // callbacks.
    for (size_t index = 0; index < owned.size(); ++index)
        if (owned[index])
            Bury(*owned[index]);
    FreeDestroyed();
}

void World::Bury(Object& object) {
    if (!object.IsAlive())
        return;
    // Must be asked while the object is still alive, before Retire empties its references.
    sceneBuried |= object.As<Scene>() != nullptr;
    graveyard.push_back(std::move(owned.at(object.Id().Index)));
    object.Retire();
}

void World::FreeDestroyed() {
    const FrameProfile::Scope timed(graveyard.empty() && !sceneBuried ? "" : "FreeDestroyed");
    // Each object leaves the vector before its destructor runs at the end of the round, so
    // anything that destructor buries is picked up by a later round.
    while (!graveyard.empty()) {
        const std::unique_ptr<Object> remains = std::move(graveyard.back());
        graveyard.pop_back();
    }
    // A room that follows at once takes up the pages again: handing them back would only hold up the heap for the
    // walk and make the newcomer fault them back in.
    if (std::exchange(sceneBuried, false) && !Scenes::IsLoadComing())
        Memory::ReleaseFreed();
}

}
