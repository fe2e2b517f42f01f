#pragma once

#include "engine/scene/Scene.h"

#include <deque>

namespace vessen::inline engine {

class World;

/// The loaded scenes and the changes waiting for the integration phase: the state behind Scenes.
class SceneList {
public:
    std::vector<Ref<Scene>> All;
    Ref<Scene> Active;
    Ref<Scene> Persistent;
    int AsyncSteps = 2;
    Signal<LoadedScene> OnLoaded;
    Signal<Ref<Scene>> OnUnloaded;

    explicit SceneList(World& world);

    std::shared_ptr<AsyncOperation> Enqueue(int steps, std::function<void()> work);
    bool IsChangeDue() const;
    void Integrate();

    Ref<Scene> Load(const std::string& path, LoadSceneParameters parameters);
    void Unload(Ref<Scene> scene);

private:
    Scene& NewScene(std::string path, bool localPhysics);

    World& world;
    std::deque<std::shared_ptr<AsyncOperation>> waiting;
};

}
