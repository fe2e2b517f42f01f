#pragma once

#include "engine/scene/RoutineRunner.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/UpdateLists.h"

namespace vessen::inline engine {

class FrameLoop;

/// Owns every object and leads it from creation to destruction. Internal to the engine.
///
/// Any callback may change anything. So each change first settles the flags and the hierarchy, then walks a list of
/// Refs and brings every component still there up to date; and memory is freed only between the phases of a frame.
class World {
    // Declared first: the members below create objects as they are made.
    std::vector<std::unique_ptr<Object>> owned;  ///< by object index

public:
    SceneList SceneFiles{*this};
    RoutineRunner Routines;

    void InstallPhases(FrameLoop& loop);
    bool IsSceneChangeDue() const { return SceneFiles.IsChangeDue(); }

    Object& Own(std::unique_ptr<Object> object);
    /// Outside every scene, so nothing on it wakes.
    GameObject& NewObject(std::string name, Transform* parent = nullptr);
    /// Brings a new object to life under a parent or, with none, in the scene.
    void Place(GameObject& object, Transform* parent, Scene* scene);
    /// Makes the holder's children the scene's roots, wakes them together, and drops the holder.
    void Populate(Scene& scene, GameObject& holder);
    Remap Copy(GameObject& original, const Placement& placement);
    void MoveToScene(GameObject& root, Scene& scene);

    /// Wakes, enables or disables as the flags now ask.
    void Refresh(Component& component);
    void Refresh(GameObject& object);
    void Reparented(GameObject& object, Transform* formerParent);
    void ChildrenChanged(Transform* parent);
    /// Calls every woken component of every active object.
    void Notify(std::string_view name, const std::function<void(Component&)>& callback);

    void DestroyLater(Ref<Object> target);
    void DestroyAfter(Ref<Object> target, float seconds);
    void DestroyNow(Ref<Object> target);
    void DestroyRoots(Scene& scene);
    void DestroyEverything();
    /// Empties the references to an object and keeps its memory until FreeDestroyed.
    void Bury(Object& object);
    /// After a scene's end, also hands the pages that it held back to the system.
    void FreeDestroyed();

private:
    /// A list that is borrowed for one change, so that changes can nest and still allocate nothing.
    class Batch {
    public:
        std::vector<Ref<Component>> Items;

        explicit Batch(World& world);
        Batch(const Batch&) = delete;
        ~Batch();
        void AddTree(GameObject& root);
        /// Calls those that have woken and are still there.
        void Call(std::string_view name, const std::function<void(Component&)>& callback) const;

    private:
        World& world;
    };

    struct TimedDestruction {
        Ref<Object> Target;
        double Time;
    };

    static void SettleActive(GameObject& object, Batch& changed);
    void Refresh(Batch& batch);
    GameObject& CopyStructure(GameObject& original, Transform* parent, Remap& remap);
    void DestroyObjects(std::span<const Ref<Transform>> roots);
    void End(Batch& components);
    void DestroyMarked();

    UpdateLists updates;
    std::vector<std::vector<Ref<Component>>> spareBatches;
    std::vector<Ref<Object>> marked;
    std::vector<TimedDestruction> timed;
    std::vector<std::unique_ptr<Object>> graveyard;
    bool sceneBuried = false;
};

}
