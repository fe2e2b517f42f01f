#pragma once

#include "engine/scene/Transform.h"

namespace vessen::inline engine {

/// A named thing in a scene: a transform and components. A template is one that lies in no scene and never wakes.
class GameObject final : public Object, public ComponentSearches<GameObject> {
public:
    /// After its components' OnDestroy.
    Signal<> OnDestroyed;

    /// An empty, active object under the parent, or else in the active scene.
    static Ref<GameObject> Create(std::string name, Ref<Transform> parent = {});
    static void Describe(TypeInfo<GameObject>& type);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);
    /// Authored as never moving, so its light can be baked and its meshes merged.
    bool IsStatic() const { return isStatic; }
    /// "(Scene)/Root/Child", or "(Prefab)/Root/Child" in a template.
    std::string ToString() const override;

    GameObject& GetGameObject() const { return const_cast<GameObject&>(*this); }
    Transform& GetTransform() const { return *transform; }
    /// Empty for a template.
    Ref<Scene> GetScene() const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return active; }
    /// Components wake, and are enabled or disabled, inside this call.
    void SetActive(bool value);
    /// It, or an object above it, was given to Destroy.
    bool IsMarkedForDestruction() const;

    /// On an active object the component wakes inside this call, after `configure` has set its fields.
    template <class T>
    Ref<T> AddComponent(const std::function<void(T&)>& configure = {}) {
        Component& added = Attach(ClassInfo::Registered(typeid(T)));
        if (configure)
            configure(static_cast<T&>(added));
        return Ref<T>::FromId(Wake(added));
    }
    Ref<Component> AddComponent(const ClassInfo& type) { return Ref<Component>::FromId(Wake(Attach(type))); }

    /// Copy the list before making callbacks while you walk it.
    const std::vector<Ref<Component>>& Components() const { return components; }

    /// This object and all below it, parents first. The visitor must not change the hierarchy.
    template <class F>
    void ForEachInTree(const F& visit) {
        visit(*this);
        for (const Ref<Transform>& child : transform->children)
            child->GetGameObject().ForEachInTree(visit);
    }

private:
    friend class HierarchyBuilder;
    friend class Transform;
    friend class World;

    GameObject() = default;
    /// Adds a component without waking it.
    Component& Attach(const ClassInfo& type);
    ObjectId Wake(Component& component);

    std::string name;
    std::string tag;
    Transform* transform = nullptr;
    Scene* scene = nullptr;
    std::vector<Ref<Component>> components;
    int layer = 0;
    bool activeSelf = true;
    bool active = false;
    bool isStatic = false;
    bool marked = false;
    bool dying = false;
};

/// Destroys an object with all below it, or a component, when the running fixed step or the frame's updates end.
/// Harmless for one that is gone or going.
void Destroy(Ref<Object> target);
/// After so much game time, counted in fixed steps.
void Destroy(Ref<Object> target, float seconds);
/// Destroys it inside this call. Safe in any callback, its own included.
void DestroyImmediate(Ref<Object> target);

/// Where a copy goes: under the parent, or else into the active scene.
struct Placement {
    Ref<Transform> Parent;
    /// In the world. Where they are not given, the original's local values hold.
    std::optional<Vector3> Position;
    std::optional<Quaternion> Rotation;
    /// In place of the original's own flag.
    std::optional<bool> Active;
};

/// Copies a template or a live object with all below it: every declared field, with references into the original led
/// to the copy. It is named "Original(Clone)", and has woken by the time this returns.
Ref<GameObject> Instantiate(Ref<GameObject> original, const Placement& placement = {});

namespace detail {
ObjectId InstantiateComponent(Component& original, const Placement& placement);
}

/// Copies the component's whole object, and answers the copy of the component.
template <std::derived_from<Component> T>
Ref<T> Instantiate(Ref<T> original, const Placement& placement = {}) {
    return Ref<T>::FromId(detail::InstantiateComponent(*original, placement));
}

inline Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

namespace detail {
/// These visit components of type T until the visitor answers true, and tell whether it did.
template <class T, class F>
bool SearchObject(const GameObject& object, const F& visit) {
    for (const Ref<Component>& component : object.Components())
        if (component->As<T>() && visit(Ref<T>::FromId(component.Id())))
            return true;
    return false;
}

template <class T, class F>
bool SearchDown(const GameObject& object, Inactive inactive, const F& visit) {
    if (SearchObject<T>(object, visit))
        return true;
    for (const Ref<Transform>& child : object.GetTransform().Children())
        if (const GameObject& below = child->GetGameObject(); inactive == Inactive::Include || below.IsActiveSelf())
            if (SearchDown<T>(below, inactive, visit))
                return true;
    return false;
}

template <class T, class F>
bool SearchUp(const GameObject& object, Inactive inactive, const F& visit) {
    if (SearchObject<T>(object, visit))
        return true;
    for (Ref<Transform> above = object.GetTransform().Parent(); above; above = above->Parent())
        if (inactive == Inactive::Include || above->GetGameObject().IsActiveSelf())
            if (SearchObject<T>(above->GetGameObject(), visit))
                return true;
    return false;
}

template <class T>
struct TakeFirst {
    Ref<T>& Found;
    bool operator()(Ref<T> component) const { return static_cast<bool>(Found = component); }
};

template <class T>
struct TakeAll {
    std::vector<Ref<T>>& Found;
    bool operator()(Ref<T> component) const {
        Found.push_back(component);
        return false;
    }
};
}

template <class Self>
template <class T>
Ref<T> ComponentSearches<Self>::GetComponent() const {
    Ref<T> found;
    detail::SearchObject<T>(Host(), detail::TakeFirst<T>{found});
    return found;
}

template <class Self>
template <class T>
Ref<T> ComponentSearches<Self>::GetComponentInChildren(Inactive inactive) const {
    Ref<T> found;
    detail::SearchDown<T>(Host(), inactive, detail::TakeFirst<T>{found});
    return found;
}

template <class Self>
template <class T>
Ref<T> ComponentSearches<Self>::GetComponentInParent(Inactive inactive) const {
    Ref<T> found;
    detail::SearchUp<T>(Host(), inactive, detail::TakeFirst<T>{found});
    return found;
}

template <class Self>
template <class T>
std::vector<Ref<T>> ComponentSearches<Self>::GetComponents() const {
    std::vector<Ref<T>> found;
    detail::SearchObject<T>(Host(), detail::TakeAll<T>{found});
    return found;
}

template <class Self>
template <class T>
std::vector<Ref<T>> ComponentSearches<Self>::GetComponentsInChildren(Inactive inactive) const {
    std::vector<Ref<T>> found;
    GetComponentsInChildren(found, inactive);
    return found;
}

template <class Self>
template <class T>
void ComponentSearches<Self>::GetComponentsInChildren(std::vector<Ref<T>>& found, Inactive inactive) const {
    found.clear();
    detail::SearchDown<T>(Host(), inactive, detail::TakeAll<T>{found});
}

template <class Self>
template <class T>
std::vector<Ref<T>> ComponentSearches<Self>::GetComponentsInParent(Inactive inactive) const {
    std::vector<Ref<T>> found;
    detail::SearchUp<T>(Host(), inactive, detail::TakeAll<T>{found});
    return found;
}

}
