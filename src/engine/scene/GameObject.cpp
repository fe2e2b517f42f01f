/*
 * Creates, activates, copies and destroys game objects, handing most of the work to the World
 * service. Adding a component takes two steps: Attach makes it and lists it, and Wake has the
 * world refresh it, so that its fields can be set in between. World's Copy answers with a lookup
 * from an original's id to its copy's, from which both ways of instantiating pick their result.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace vessen::inline engine {

VESSEN_REGISTER(GameObject);

void GameObject::Describe(TypeInfo<GameObject>& type) {
    type.Method("SetActive", &GameObject::SetActive);
}

Ref<GameObject> GameObject::Create(std::string name, Ref<Transform> parent) {
    World& world = Service<World>();
    const Ref<GameObject> object = world.NewObject(std::move(name));
    world.Place(*object, parent.Get(), &*Scenes::Active());
    return object;
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value >= Layers::Count)
        throw Error("There is no layer [{}].", value);
    layer = value;
}

std::string GameObject::ToString() const {
    if (const Ref<Transform> parent = transform->Parent())
        return fmt::format("{}/{}", parent->GetGameObject().ToString(), name);
    return fmt::format("({})/{}", scene ? scene->Name() : "Prefab", name);
}

Ref<Scene> GameObject::GetScene() const {
    return scene;
}

void GameObject::SetActive(bool value) {
    // The flag already holds the new value when Refresh runs, and setting the same value again
    // does nothing.
    if (std::exchange(activeSelf, value) != value)
        Service<World>().Refresh(*this);
}

bool GameObject::IsMarkedForDestruction() const {
    // Asks each parent in turn up to the root, so a mark on one object covers all below it.
    return marked || dying || (transform->parent && transform->parent->GetGameObject().IsMarkedForDestruction());
}

Component& GameObject::Attach(const ClassInfo& type) {
    if (dying)
        throw Error("[{}] is being destroyed and cannot take a [{}].", ToString(), type.Name);
    std::unique_ptr<Object> made = type.NewObject ? type.NewObject() : nullptr;
    Component* component = dynamic_cast<Component*>(made.get());
    // A class without NewObject leaves a null here and is refused like one that is no component. A
    // Transform is accepted only while the object has none.
    if (!component || (transform && component->As<Transform>()))
        throw ContentError("[{}] is not a component that can be added", type.Name);
    // Ownership passes to the world, but the component stays at the same address, so the plain
    // pointer can still be used.
    Service<World>().Own(std::move(made));
    component->gameObject = this;
    components.push_back(component);
    return *component;
}

ObjectId GameObject::Wake(Component& component) {
    Service<World>().Refresh(component);
    return component.Id();
}

void Destroy(Ref<Object> target) {
    Service<World>().DestroyLater(target);
}

void Destroy(Ref<Object> target, float seconds) {
    Service<World>().DestroyAfter(target, seconds);
}

void DestroyImmediate(Ref<Object> target) {
    Service<World>().DestroyNow(target);
}

Ref<GameObject> Instantiate(Ref<GameObject> original, const Placement& placement) {
    return Ref<GameObject>::FromId(Service<World>().Copy(*original, placement)(original.Id()));
}

ObjectId detail::InstantiateComponent(Component& original, const Placement& placement) {
    return Service<World>().Copy(original.GetGameObject(), placement)(original.Id());
}

}
