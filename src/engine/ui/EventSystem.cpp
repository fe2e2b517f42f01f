/*
 * Keeps one list of enabled input modules and one of enabled event systems. The front of the
 * second is the current system, and only that one's Update runs the modules, so several systems do
 * not handle the same input twice.
 */
#include "engine/ui/EventSystem.h"

namespace vessen::inline engine {

VESSEN_REGISTER(EventSystem);

namespace {
template <class T>
struct Enabled {
    std::vector<Ref<T>> List;
};

template <class T>
std::vector<Ref<T>>& AllEnabled() {
    return Service<Enabled<T>>().List;
}
}

void InputModule::OnEnable() {
    AllEnabled<InputModule>().emplace_back(this);
}

void InputModule::OnDisable() {
    std::erase(AllEnabled<InputModule>(), Ref(this));
}

Ref<EventSystem> EventSystem::Current() {
    return AllEnabled<EventSystem>().empty() ? nullptr : AllEnabled<EventSystem>().front();
}

void EventSystem::SetCurrent(Ref<EventSystem> system) {
    std::vector<Ref<EventSystem>>& systems = AllEnabled<EventSystem>();
    // Moves it to the front and keeps the order of the rest: for C, the list A, B, C becomes C, A,
    // B.
    if (const auto found = std::ranges::find(systems, system); found != systems.end())
        std::rotate(systems.begin(), found, found + 1);
}

void EventSystem::Process() {
    // A click may enable or disable modules.
    const std::vector<Ref<InputModule>>& modules = AllEnabled<InputModule>();
    // Goes by index and reads the size anew, since a change to the list would invalidate
    // iterators.
    for (size_t i = 0; i < modules.size(); ++i)
        modules[i]->Process(*this);
}

// The old selection is cleared before its Deselect goes out, so a handler finds none. It stays
// empty if nothing takes the Select.
void EventSystem::Select(Ref<GameObject> object) {
    PointerEvent event;
    Pointer::Bubble(std::exchange(selected, nullptr), PointerAction::Deselect, event);
    if (Pointer::Bubble(object, PointerAction::Select, event))
        selected = object;
}

void EventSystem::OnEnable() {
    AllEnabled<EventSystem>().emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase(AllEnabled<EventSystem>(), Ref(this));
}

void EventSystem::Update() {
    if (Current() == this)
        Process();
}

}
