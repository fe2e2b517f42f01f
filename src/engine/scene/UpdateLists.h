#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// The components that get Start and the three updates. Classes run by their order, then by name; within a class,
/// components run in the order they were enabled.
class UpdateLists {
public:
    /// It is listed at the next StartWaiting, so lists never grow during a pass.
    void Add(Component& component) { waiting.push_back(component); }
    void Remove(Component& component);
    void StartWaiting();

    void FixedUpdate() { Run(HasFixedUpdate, "FixedUpdate", &Component::FixedUpdate); }
    void Update() { Run(HasUpdate, "Update", &Component::Update); }
    void LateUpdate() { Run(HasLateUpdate, "LateUpdate", &Component::LateUpdate); }

private:
    struct ClassList {
        const ClassInfo* Class;
        std::vector<Component*> Members;  ///< null where one has left
        bool HasGaps = false;
    };

    void Run(CallbackFlags flag, std::string_view name, void (Component::*callback)());
    ClassList& ListOf(const ClassInfo& type);
    static void CloseGaps(ClassList& list);

    std::vector<ClassList> lists;
    std::vector<Ref<Component>> waiting;
    std::vector<Ref<Component>> starting;
};

/// By class order; those of equal order stay as they are.
void SortByClassOrder(std::vector<Ref<Component>>& components);

}
