#pragma once

// Include "engine/scene/Component.h" instead: it brings the objects and transforms that these functions return.

#include "engine/reflect/Event.h"
#include "engine/scene/Routine.h"

namespace vessen::inline engine {

class Collider;
class Engine;
class GameObject;
class Scene;
class Transform;
struct Collision;

/// Whether a search also looks at inactive objects.
enum class Inactive { Skip, Include };

/// Searches among components, by class or by interface, for objects and components alike. Those not yet woken count.
/// A search of children or parents begins with the object itself; children are visited depth first.
template <class Self>
class ComponentSearches {
public:
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const;
    template <class T>
    Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const;
    /// Refills a list, for searches that run every step.
    template <class T>
    void GetComponentsInChildren(std::vector<Ref<T>>& found, Inactive inactive = Inactive::Skip) const;

private:
    GameObject& Host() const { return static_cast<const Self*>(this)->GetGameObject(); }
};

/// A piece of an object's behaviour. The engine makes the callbacks below, and logs what they throw.
class Component : public Object, public ComponentSearches<Component> {
public:
    static void Describe(TypeInfo<Component>& type);

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    /// Its object's.
    const std::string& Name() const;
    /// "(Scene)/Root/Child:Class".
    std::string ToString() const override;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Between its OnEnable and its OnDisable.
    bool IsActiveAndEnabled() const { return live; }
    bool HasWoken() const { return woken; }
    /// It, or an object above it, was given to Destroy.
    bool IsMarkedForDestruction() const;

    /// Runs a routine on the engine's own clock until it ends, is stopped, or the object goes inactive.
    Routine StartCoroutine(Routine routine);
    void StopCoroutine(const Routine& routine);
    void StopAllCoroutines();

    /// Its fields were filled from a file or from the original of a copy, and so were those of all the others.
    virtual void OnLoaded() {}
    /// Something, such as an animation, wrote its fields by name.
    virtual void OnFieldsChanged() {}

    /// Physics calls these on enabled components, after the step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    /// A renderer on this object came into the view of some camera, or left that of all. Not for gameplay.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    /// Once, when its object is first active, enabled or not.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, after the first OnEnable and before the first update of any kind.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only if it woke. References to it and to the objects going with it still hold.
    virtual void OnDestroy() {}

    /// Its object, or one above it, got another parent. Only once it has woken.
    virtual void OnParentChanged() {}
    /// Its object gained or lost a direct child. Only once it has woken.
    virtual void OnChildrenChanged() {}

    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class UpdateLists;
    friend class World;
    friend detail::CallbackProbe;

    static constexpr int Unlisted = -1;

    GameObject* gameObject = nullptr;
    int listIndex = Unlisted;
    bool enabled = true;
    bool live = false;
    bool woken = false;
    bool started = false;
    bool marked = false;
    bool dying = false;
};

/// Finds at compile time which callbacks a class overrides, so that the others cost nothing in a frame.
struct detail::CallbackProbe {
#define VESSEN_OVERRIDES(Callback)                                                                                     \
    !requires {                                                                                                        \
        requires std::is_same_v<decltype(&T::Callback), decltype(&Component::Callback)>;                               \
    }

    template <class T>
    static constexpr uint8_t Of() {
        return (VESSEN_OVERRIDES(FixedUpdate) ? HasFixedUpdate : 0) | (VESSEN_OVERRIDES(Update) ? HasUpdate : 0) |
               (VESSEN_OVERRIDES(LateUpdate) ? HasLateUpdate : 0) |
               (VESSEN_OVERRIDES(OnTriggerStay) ? HasTriggerStay : 0) |
               (VESSEN_OVERRIDES(OnCollisionStay) ? HasCollisionStay : 0);
    }
#undef VESSEN_OVERRIDES
};

template <class T>
uint8_t detail::CallbacksOf() {
    return CallbackProbe::Of<T>();
}

}
