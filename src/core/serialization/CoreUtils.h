#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// On the root of everything that SpawnPrefab made.
class SpawnedPrefab final : public Component {
public:
    Ref<Object> SourcePrefab;
    std::optional<std::string> Identity;
};

namespace CoreUtils {

enum class Space { World, Self };

struct SpawnOptions {
    Ref<Transform> Parent;
    /// Self: the pose is in the parent's space.
    Space CoordinateSpace = Space::World;
    bool SpawnDisabled = false;
    /// Each identity component in the copy becomes "Identity/Path/Below/Root:Class". Without one, nothing is saved.
    std::optional<std::string> Identity;
};

/// Throws for a template that is neither an object nor a component.
Ref<Object> SpawnObject(Ref<Object> prefab, const Vector3& position, const Quaternion& rotation,
                        const SpawnOptions& options);

/// Copies a template, named by its root or by a component, and registers the copy's identities before it wakes.
template <class T>
Ref<T> SpawnPrefab(Ref<T> prefab, const Vector3& position, const Quaternion& rotation,
                   const SpawnOptions& options = {}) {
    return Ref<T>::FromId(SpawnObject(prefab, position, rotation, options).Id());
}

}

}
