/*
 * Queues scene loads and unloads and carries them out in order when Integrate runs. The functions
 * in Scenes are a thin front for the one SceneList that the World service holds. An asynchronous
 * request becomes an AsyncOperation whose work calls Load or Unload once its fixed step has come.
 * Load builds the objects, lists the scene, wakes the objects and then signals; Unload runs the
 * other way. The persistent scene stays outside All, so neither a single-mode load nor Unload
 * removes it.
 */
#include "engine/scene/Scene.h"

#include "engine/assets/Assets.h"
#include "engine/assets/HierarchyBuilder.h"
#include "engine/assets/ScenePreparation.h"
#include "engine/scene/World.h"
#include "engine/system/FrameProfile.h"

namespace vessen::inline engine {
namespace {

SceneList& List() {
    return Service<World>().SceneFiles;
}

std::string WithExtension(std::string_view path) {
    return std::string(path).append(path.ends_with(Scene::Extension) ? "" : Scene::Extension);
}

std::shared_ptr<AsyncOperation> LoadAfter(int steps, std::string_view path, LoadSceneParameters parameters) {
    std::string file = WithExtension(path);
    // Begin needs the path before the lambda below moves it away.
    ScenePreparation::Begin(file);
    return List().Enqueue(steps, [file = std::move(file), parameters] { List().Load(file, parameters); });
}

}

VESSEN_REGISTER(Scene);

Scene::Scene(std::string file, bool localPhysics)
    : path(std::move(file)), name(Path(path).stem()), localPhysics(localPhysics) {}

// Asked for at step 100 and due at 102, an operation shows 0.45 at step 101. Only done gives 1.
float AsyncOperation::Progress() const {
    const auto elapsed = static_cast<float>(Time::FixedStepCount() - firstStep);
    return done ? 1.0f : 0.9f * InverseLerp(0.0f, static_cast<float>(dueStep - firstStep), elapsed);
}

SceneList::SceneList(World& world) : world(world) {
    Persistent = NewScene("DontDestroyOnLoad", false);
    Persistent->loaded = true;
}

Scene& SceneList::NewScene(std::string path, bool localPhysics) {
    return static_cast<Scene&>(world.Own(std::unique_ptr<Object>(new Scene(std::move(path), localPhysics))));
}

// The due step is fixed at the time of asking, so later changes to AsyncSteps leave waiting
// operations alone.
std::shared_ptr<AsyncOperation> SceneList::Enqueue(int steps, std::function<void()> work) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->work = std::move(work);
    operation->firstStep = Time::FixedStepCount();
    operation->dueStep = operation->firstStep + steps;
    return waiting.emplace_back(std::move(operation));
}

// Only the front is looked at, so an immediate load waits behind an earlier asynchronous one. At
// time scale 0 the front counts as due at once, since waiting for fixed steps could hold it
// forever.
bool SceneList::IsChangeDue() const {
    return !waiting.empty() && (waiting.front()->dueStep <= Time::FixedStepCount() || Time::TimeScale() == 0.0f);
}

void SceneList::Integrate() {
    // What these changes ask for in turn waits for the next frame.
    for (size_t count = waiting.size(); count > 0 && IsChangeDue(); --count) {
        // Taken off the queue before it runs, because its work may enqueue more.
        const std::shared_ptr<AsyncOperation> operation = std::move(waiting.front());
        waiting.pop_front();
        try {
            operation->work();
        } catch (const std::exception& error) {
            operation->failure = error.what();
            Log::Error("{}", error.what());
        }
        // Set after a failure too, so that a routine awaiting the operation goes on; Failure()
        // tells the two outcomes apart.
        operation->done = true;
    }
}

Ref<Scene> SceneList::Load(const std::string& path, LoadSceneParameters parameters) {
    // Built outside every scene first, so that a refused file leaves the world as it was.
    const FrameProfile::Scope timed("LoadScene");
    {
        const FrameProfile::Scope handOver("HandOverPrepared");
        ScenePreparation::Finish(path);
    }
    GameObject& holder = [&]() -> GameObject& {
        const FrameProfile::Scope build("BuildScene");
        return HierarchyBuilder::BuildScene(path);
    }();
    // Unload takes each scene out of All, which ends this loop. The newest goes first, and Active
    // is empty afterwards, so the new scene becomes the active one below.
    if (parameters.Mode == LoadSceneMode::Single)
        while (!All.empty())
            Unload(All.back());

    const Ref<Scene> scene = NewScene(path, parameters.LocalPhysics);
    // Listed, and made active if none is, before Populate, so that objects can find their scene
    // while they wake.
    All.push_back(scene);
    if (!Active)
        Active = scene;
    {
        const FrameProfile::Scope wake("Populate");
        world.Populate(*scene, holder);
    }
    scene->loaded = true;
    const FrameProfile::Scope greet("OnSceneLoaded");
    OnLoaded.Emit({scene, parameters.Mode});
    return scene;
}

// The scene comes by value because Load passes All.back(), an element that the erase below
// removes.
void SceneList::Unload(Ref<Scene> scene) {
    if (!scene || scene == Persistent)
        return;
    const FrameProfile::Scope timed("UnloadScene");
    // Cleared before the search for a new active scene, which would otherwise find this one, as it
    // is still in All.
    scene->loaded = false;
    if (Active == scene) {
        const auto other = std::ranges::find_if(All, [](const Ref<Scene>& s) { return s->loaded; });
        Active = other == All.end() ? nullptr : *other;
    }
    world.DestroyRoots(*scene);
    std::erase(All, scene);
    OnUnloaded.Emit(scene);
    world.Bury(*scene);
}

std::shared_ptr<AsyncOperation> Scenes::Load(std::string_view path, LoadSceneParameters parameters) {
    return LoadAfter(0, path, parameters);
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(std::string_view path, LoadSceneParameters parameters) {
    return LoadAfter(List().AsyncSteps, path, parameters);
}

// If the scene is already gone when its turn comes, Unload returns at once and the operation still
// ends as done.
std::shared_ptr<AsyncOperation> Scenes::UnloadAsync(Ref<Scene> scene) {
    return List().Enqueue(List().AsyncSteps, [scene] { List().Unload(scene); });
}

void Scenes::Prepare(std::string_view path) {
    ScenePreparation::Begin(WithExtension(path));
}

bool Scenes::IsLoadComing() {
    return ScenePreparation::IsAnyWaiting();
}

void Scenes::SetAsyncSteps(int steps) {
    List().AsyncSteps = steps;
}

// Goes round the queue, so it comes ahead of loads already waiting, and a refusal is thrown to the
// caller instead of being kept in an operation.
Ref<Scene> Scenes::LoadNow(std::string_view path, bool localPhysics) {
    return List().Load(WithExtension(path), {LoadSceneMode::Additive, localPhysics});
}

const std::vector<Ref<Scene>>& Scenes::All() {
    return List().All;
}

// "Assets/Game/Main.scene", "Assets/Game/Main" and "Main" all find the same scene. With equal
// names the one loaded first wins, and the persistent scene is not searched.
Ref<Scene> Scenes::Find(std::string_view pathOrName) {
    for (const Ref<Scene>& scene : All()) {
        const std::string_view path = scene->FilePath();
        if (pathOrName == scene->Name() || pathOrName == path || pathOrName == path.substr(0, path.rfind('.')))
            return scene;
    }
    return {};
}

bool Scenes::Exists(std::string_view path) {
    return Assets::FindFile(WithExtension(path)).has_value();
}

// For "Lever/Handle" the root is "Lever" and "Handle" is looked up below it. For "Lever" alone the
// rest is empty and Find gives the root itself. A root that lacks the rest does not end the
// search, as another may share its name.
Ref<GameObject> Scenes::FindByPath(std::string_view path) {
    const std::string_view rootName = path.substr(0, path.find('/'));
    // A copy, so that the persistent scene can be added and searched last.
    std::vector<Ref<Scene>> scenes = All();
    scenes.push_back(Persistent());
    for (const Ref<Scene>& scene : scenes)
        for (const Ref<Transform>& root : scene->Roots())
            if (root->Name() == rootName)
                if (const Ref<Transform> found = root->Find(path.substr(std::min(path.size(), rootName.size() + 1))))
                    return found->GetGameObject();
    return {};
}

Ref<Scene> Scenes::Active() {
    return List().Active ? List().Active : List().Persistent;
}

void Scenes::SetActive(Ref<Scene> scene) {
    List().Active = *scene;
}

void Scenes::MoveToScene(GameObject& root, Ref<Scene> scene) {
    Service<World>().MoveToScene(root, *scene);
}

void Scenes::DontDestroyOnLoad(GameObject& root) {
    MoveToScene(root, Persistent());
}

Scene& Scenes::Persistent() {
    return *List().Persistent;
}

const Signal<LoadedScene>& Scenes::OnLoaded() {
    return List().OnLoaded;
}

const Signal<Ref<Scene>>& Scenes::OnUnloaded() {
    return List().OnUnloaded;
}

}
