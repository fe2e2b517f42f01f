/*
 * Keeps components in one list per class and drives their Start and update callbacks. A component
 * goes from waiting through starting into the list of its class, where listIndex records its slot
 * until it is removed. Removal only nulls the slot, so a pass that is walking the list stays
 * valid, and the gaps are closed before that list's next pass.
 */
#include "engine/scene/UpdateLists.h"

#include "engine/reflect/Guard.h"

namespace vessen::inline engine {

void SortByClassOrder(std::vector<Ref<Component>>& components) {
    const auto order = [](const Ref<Component>& component) { return component ? component->Class().Order() : 0; };
    // Sorting stably allocates, and most lists are in order already.
    if (!std::ranges::is_sorted(components, {}, order))
        std::ranges::stable_sort(components, {}, order);
}

void UpdateLists::Remove(Component& component) {
    // One that is still waiting has no slot to clear; StartWaiting drops it later because it is no
    // longer live.
    if (component.listIndex == Component::Unlisted)
        return;
    ClassList& list = ListOf(component.Class());
    list.Members[static_cast<size_t>(std::exchange(component.listIndex, Component::Unlisted))] = nullptr;
    list.HasGaps = true;
}

void UpdateLists::StartWaiting() {
    // A Start may enable more components, which land in waiting, so rounds go on until one adds
    // nothing.
    while (!waiting.empty()) {
        starting.swap(waiting);
        SortByClassOrder(starting);
        for (const Ref<Component>& ref : starting) {
            Component* component = ref.Get();
            // Disabling and enabling again can leave two entries here; the second is skipped once
            // the first has been given a slot.
            if (!component || !component->live || component->listIndex != Component::Unlisted)
                continue;
            if (component->Class().Callbacks & (HasFixedUpdate | HasUpdate | HasLateUpdate)) {
                // Looked up anew for each component, since ListOf may insert a list and move the
                // others.
                std::vector<Component*>& members = ListOf(component->Class()).Members;
                component->listIndex = static_cast<int>(members.size());
                members.push_back(component);
            }
            if (!std::exchange(component->started, true))
                Guard(component, "Start", [&] { component->Start(); });
        }
        starting.clear();
    }
}

void UpdateLists::Run(CallbackFlags flag, std::string_view name, void (Component::*callback)()) {
    StartWaiting();
    for (ClassList& list : lists) {
        if (!(list.Class->Callbacks & flag))
            continue;
        CloseGaps(list);
        for (Component* component : list.Members)
            if (component)
                Guard(component, name, [&] { (component->*callback)(); });
    }
}

UpdateLists::ClassList& UpdateLists::ListOf(const ClassInfo& type) {
    const auto rank = [](const ClassInfo* info) { return std::pair<int, std::string_view>(info->Order(), info->Name); };
    const auto at = std::ranges::lower_bound(lists, rank(&type), {}, [&](const ClassList& l) { return rank(l.Class); });
    return at != lists.end() && at->Class == &type ? *at : *lists.insert(at, {&type});
}

void UpdateLists::CloseGaps(ClassList& list) {
    if (!std::exchange(list.HasGaps, false))
        return;
    std::erase(list.Members, nullptr);
    // With [A, null, B], B moves from slot 2 to slot 1 and its listIndex must follow, or Remove
    // would null the wrong slot.
    for (int index = 0; Component * component : list.Members)
        component->listIndex = index++;
}

}
