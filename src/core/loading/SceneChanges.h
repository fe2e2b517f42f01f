#pragma once

#include "engine/scene/Scene.h"

namespace vessen::inline core {

/// The routines that SceneLoadingManager runs on itself. Live, they note the fixed step after which a scene came or
/// went; in a replay they wait for that step and make the change while fixed steps are held back.
namespace SceneChanges {

struct LoadRequest {
    std::string ScenePath;
    LoadSceneParameters Parameters;
    bool MakeActive;
    std::function<void(Ref<Scene>)> OnLoad;
};

Routine Load(LoadRequest request);
Routine Unload(Ref<Scene> scene);

/// The path may leave out the extension.
inline bool IsAt(const Scene& scene, std::string_view path) {
    const std::string_view file = scene.FilePath();
    return file == path || file.substr(0, file.rfind('.')) == path;
}

}

}
