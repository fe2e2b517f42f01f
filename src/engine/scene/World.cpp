/*
 * Creates, copies and places objects, and turns their flags into Awake, OnEnable and OnDisable
 * calls. New objects start outside any scene until Place or Populate attaches them; SettleActive
 * then works out the active flags of the tree, and Refresh brings each component it collected into
 * line. Batches carry the components as Refs, so one that a callback destroys is skipped by those
 * after it. InstallPhases ties updates, routines and destruction to the frame loop.
 */
#include "engine/scene/World.h"

#include "engine/reflect/Guard.h"
#include "engine/system/FrameLoop.h"
#include "engine/system/FrameProfile.h"

namespace vessen::inline engine {

World::Batch::Batch(World& world) : world(world) {
    if (!world.spareBatches.empty()) {
        // Reuses the capacity of a batch that has ended. A nested change finds this vector gone
        // from the spares and takes another or starts an empty one.
        Items = std::move(world.spareBatches.back());
        world.spareBatches.pop_back();
    }
}

World::Batch::~Batch() {
    Items.clear();
    world.spareBatches.push_back(std::move(Items));
}

void World::Batch::AddTree(GameObject& root) {
    root.ForEachInTree(
        [this](GameObject& object) { Items.insert(Items.end(), object.components.begin(), object.components.end()); });
}

void World::Batch::Call(std::string_view name, const std::function<void(Component&)>& callback) const {
    for (const Ref<Component>& ref : Items)
        if (Component* component = ref.Get(); component && component->woken)
            Guard(component, name, [&] { callback(*component); });
}

void World::InstallPhases(FrameLoop& loop) {
    // Whatever began or ended in a step is settled inside that step, so the frame pace cannot move it.
    const auto settle = [this] {
        // Start comes before destruction, so a component enabled and marked for destruction in the
        // same step still gets its Start.
        updates.StartWaiting();
        DestroyMarked();
    };
    loop.Append(Stage::EarlyUpdate, Phase::IntegrateScenes, [this] { SceneFiles.Integrate(); });
    loop.Append(Stage::EarlyUpdate, "SettleLoads", settle);
    loop.Append(Stage::FixedUpdate, Phase::FixedUpdateComponents, [this] { updates.FixedUpdate(); });
    loop.Append(Stage::FixedUpdate, Phase::FixedUpdateRoutines,
                [this] { Routines.Resume(RoutineRunner::Moment::FixedStep); });
    loop.Append(Stage::FixedUpdate, "SettleStep", settle);
    loop.Append(Stage::Update, Phase::UpdateComponents, [this] { updates.Update(); });
    loop.Append(Stage::Update, "UpdateRoutines", [this] { Routines.Resume(RoutineRunner::Moment::Frame); });
    loop.Append(Stage::LateUpdate, Phase::LateUpdateComponents, [this] { updates.LateUpdate(); });
    loop.Append(Stage::LateUpdate, "SettleFrame", settle);
}

Object& World::Own(std::unique_ptr<Object> object) {
    const size_t index = object->Id().Index;
    // The slot must match the id, because Bury finds the object by it. With 3 slots and index 5
    // the vector grows to 6; a lower index leaves its size alone.
    owned.resize(std::max(owned.size(), index + 1));
    return *(owned[index] = std::move(object));
}

GameObject& World::NewObject(std::string name, Transform* parent) {
    auto& object = static_cast<GameObject&>(Own(std::unique_ptr<Object>(new GameObject)));
    object.name = std::move(name);
    object.transform = &static_cast<Transform&>(object.Attach(ClassOf<Transform>()));
    object.transform->Attach(parent, nullptr);
    return object;
}

void World::Place(GameObject& object, Transform* parent, Scene* scene) {
    // A dying parent is about to take its whole tree with it, so the newcomer ends here without
    // being attached.
    if (parent && parent->GetGameObject().dying)
        return DestroyNow(object);
    // The scene argument counts only for a root; a child takes the scene of its parent.
    object.transform->Attach(parent, parent ? parent->GetGameObject().scene : scene);
    Refresh(object);
    ChildrenChanged(parent);
}

void World::Populate(Scene& scene, GameObject& holder) {
    Batch all(*this), active(*this);
    // The holder's child list is emptied first, so that destroying the holder below does not reach
    // the new roots.
    for (const Ref<Transform>& root : std::exchange(holder.transform->children, {})) {
        root->Attach(nullptr, &scene);
        all.AddTree(root->GetGameObject());
    }
    DestroyNow(holder);
    {
        const FrameProfile::Scope timed("OnLoaded");
        for (const Ref<Component>& component : all.Items)
            if (component)
                Guard(component.Get(), "OnLoaded", [&] { component->OnLoaded(); });
    }
    const FrameProfile::Scope timed("Wake");
    // The flags of all roots are settled before anything wakes. The first Awake thus finds the
    // whole scene active, and the class order holds across roots, not just within each.
    for (const Ref<Transform>& root : scene.roots)
        SettleActive(root->GetGameObject(), active);
    Refresh(active);
}

GameObject& World::CopyStructure(GameObject& original, Transform* parent, Remap& remap) {
    GameObject& copy = NewObject(original.name, parent);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.isStatic = original.isStatic;
    remap.Add(original, copy);
    // NewObject has already given the copy its Transform, so that one is only paired with the
    // original's; the others are attached here.
    for (const Ref<Component>& component : original.components)
        remap.Add(*component, component == original.transform ? *copy.transform : copy.Attach(component->Class()));
    for (const Ref<Transform>& child : original.transform->children)
        CopyStructure(child->GetGameObject(), copy.transform, remap);
    return copy;
}

Remap World::Copy(GameObject& original, const Placement& placement) {
    Remap remap;
    // The structure is complete before any field is copied, so remap already knows the counterpart
    // of each object and component in the tree. The copying loop pairs components by position, so
    // both trees must list them in the same order.
    GameObject& copy = CopyStructure(original, nullptr, remap);
    Batch originals(*this), copies(*this);
    originals.AddTree(original);
    copies.AddTree(copy);
    for (size_t i = 0; i < copies.Items.size(); ++i)
        copies.Items[i]->Class().CopyFields(InstanceOf(*originals.Items[i]), InstanceOf(*copies.Items[i]), remap);

    Transform* parent = placement.Parent.Get();
    copy.name += "(Clone)";
    copy.activeSelf = placement.Active.value_or(copy.activeSelf);
    // The copy has no parent yet, so the world position is converted by hand. Under an unturned,
    // unscaled parent at (10, 0, 0), a position of (12, 0, 0) becomes the local (2, 0, 0).
    if (const auto& position = placement.Position)
        copy.transform->SetLocalPosition(parent ? parent->InverseTransformPoint(*position) : *position);
    if (const auto& rotation = placement.Rotation)
        copy.transform->SetLocalRotation(parent ? Inverse(parent->Rotation()) * *rotation : *rotation);

    for (const Ref<Component>& component : copies.Items)
        if (component)
            Guard(component.Get(), "OnLoaded", [&] { component->OnLoaded(); });
    // OnLoaded may have destroyed the copy, which must then not be placed.
    if (copy.IsAlive())
        Place(copy, parent, &*Scenes::Active());
    return remap;
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    if (root.transform->parent || !root.scene)
        throw Error("[{}] is not the root of a scene, so it cannot change scenes.", root.ToString());
    if (root.scene == &scene || root.dying)
        return;
    root.transform->Detach();
    root.transform->Attach(nullptr, &scene);
    // A root had no parent, so there is no former one to tell.
    Reparented(root, nullptr);
}

// An object is active when its own flag is set, it is not dying, and its parent is active or, for
// a root, it is in a scene. No callback runs here, so the walk over the children cannot be
// disturbed.
void World::SettleActive(GameObject& object, Batch& changed) {
    const Transform* parent = object.transform->parent;
    const bool active =
        object.activeSelf && !object.dying && (parent ? parent->GetGameObject().active : object.scene != nullptr);
    // Children depend on this flag alone from above, so an unchanged object ends the walk. If a
    // parent turns active but its child has activeSelf false, the child stays inactive and its own
    // children are not visited.
    if (std::exchange(object.active, active) == active)
        return;
    changed.Items.insert(changed.Items.end(), object.components.begin(), object.components.end());
    for (const Ref<Transform>& child : object.transform->children)
        SettleActive(child->GetGameObject(), changed);
}

void World::Refresh(GameObject& object) {
    Batch changed(*this);
    SettleActive(object, changed);
    Refresh(changed);
}

void World::Refresh(Batch& batch) {
    SortByClassOrder(batch.Items);
    for (const Ref<Component>& component : batch.Items)
        if (component)
            Refresh(*component);
}

void World::Refresh(Component& component) {
    // Asked again after Awake, which may itself deactivate or destroy the object.
    const auto isPresent = [&] { return component.gameObject->active && !component.dying; };
    // Routines stop when the object is inactive or the component is dying; merely disabling the
    // component leaves them running.
    if (!isPresent())
        Routines.StopAll(component);
    else if (!std::exchange(component.woken, true)) {
        const FrameProfile::Scope timed(component.Class().Name);
        Guard(&component, "Awake", [&] { component.Awake(); });
    }

    const bool live = isPresent() && component.enabled;
    // The new state is stored before the callback, so a nested Refresh compares against it and
    // does not repeat the call.
    if (std::exchange(component.live, live) == live)
        return;
    if (live) {
        // If OnEnable disables the component again, the nested Refresh finds it unlisted, and
        // StartWaiting later drops the entry added here.
        updates.Add(component);
        Guard(&component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        updates.Remove(component);
        Guard(&component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::Reparented(GameObject& object, Transform* formerParent) {
    Transform* const parent = object.transform->parent;
    Batch moved(*this);
    // Gathered before Refresh, whose callbacks may change the tree, so OnParentChanged goes to
    // those that really moved. The parent is noted above for the same reason.
    moved.AddTree(object);
    Refresh(object);
    moved.Call("OnParentChanged", &Component::OnParentChanged);
    ChildrenChanged(formerParent);
    ChildrenChanged(parent);
}

void World::ChildrenChanged(Transform* parent) {
    if (!parent || parent->GetGameObject().dying)
        return;
    Batch batch(*this);
    // A copy, since a callback may add or remove components on the parent.
    batch.Items = parent->GetGameObject().components;
    batch.Call("OnChildrenChanged", &Component::OnChildrenChanged);
}

void World::Notify(std::string_view name, const std::function<void(Component&)>& callback) {
    Batch batch(*this);
    batch.Items = FindObjectsOfType<Component>();
    SortByClassOrder(batch.Items);
    batch.Call(name, callback);
}

}
