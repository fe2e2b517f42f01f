/*
 * Adds component lookups and a search by name on top of the engine's game objects. The component
 * templates ask the object or component they are given, and GetComponentInChildrenOnly takes the
 * first of what GetComponentsInChildrenOnly finds. StringTag is a component of its own that these
 * queries don't use.
 */
#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline utilities::GameQuery {

/// Below the object, leaving out its own components.
template <class T>
std::vector<Ref<T>> GetComponentsInChildrenOnly(const GameObject& object, Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> found = object.GetComponentsInChildren<T>(inactive);
    // Cuts as many entries from the front as the object has components of T, so its own must come
    // first in the list: 2 own among 5 found leave 3.
    found.erase(found.begin(), found.begin() + std::ssize(object.GetComponents<T>()));
    return found;
}

template <class T>
Ref<T> GetComponentInChildrenOnly(const GameObject& object, Inactive inactive = Inactive::Skip) {
    const std::vector<Ref<T>> found = GetComponentsInChildrenOnly<T>(object, inactive);
    return found.empty() ? nullptr : found.front();
}

/// These take an object or any of its components.
template <class T>
Ref<T> GetOrAddComponent(const auto& holder) {
    const Ref<T> existing = holder.template GetComponent<T>();
    return existing ? existing : holder.GetGameObject().template AddComponent<T>();
}

template <class T>
bool HasComponent(const auto& holder) {
    return static_cast<bool>(holder.template GetComponent<T>());
}

template <class T>
bool HasComponentInParent(const auto& holder) {
    return static_cast<bool>(holder.template GetComponentInParent<T>());
}

/// With Inactive::Include, templates count too.
GameObject& FindOrThrow(std::string_view name, Inactive inactive = Inactive::Skip);

}

namespace vessen::inline utilities {

/// Marks an object with a text.
class StringTag final : public Component {
public:
    std::string Tag;

    static void Describe(TypeInfo<StringTag>& type) { type.Field("Tag", &StringTag::Tag); }
};

}
