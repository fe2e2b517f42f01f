#pragma once

#include "engine/scene/Scene.h"

namespace vessen::inline utilities {

/// A scene by its path, loaded or not. In data it is that path, with or without its extension.
class SceneReference {
public:
    explicit SceneReference(std::string_view path = {}) { SetScenePath(path); }

    /// With its extension; empty for none.
    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string_view path);
    bool IsValid() const { return !scenePath.empty(); }
    /// Empty unless it is loaded or waking.
    Ref<Scene> GetScene() const { return Scenes::Find(scenePath); }
    bool IsLoaded() const { return GetScene() && GetScene()->IsLoaded(); }
    std::string SceneName() const;

    bool operator==(const SceneReference&) const = default;

private:
    std::string scenePath;
};

}

namespace vessen::inline engine {
VESSEN_DECLARE_CODEC(SceneReference);
}
