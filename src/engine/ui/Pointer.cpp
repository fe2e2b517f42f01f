/*
 * Delivers pointer actions to the handlers on game objects. Send reaches the enabled handlers of
 * one object, and Bubble repeats it up the parents until one handles the action. Hover compares
 * the new target with the event's Hovered list and sends the exits before the enters.
 */
#include "engine/ui/Pointer.h"

#include "engine/reflect/Guard.h"
#include "engine/ui/Layout.h"

namespace vessen::inline engine {

namespace {
Ref<GameObject> ParentOf(Ref<GameObject> object) {
    const Ref<Transform> parent = object ? object->GetTransform().Parent() : nullptr;
    return parent ? Ref<GameObject>(parent->GetGameObject()) : nullptr;
}
}

bool Pointer::Send(Ref<GameObject> target, PointerAction action, PointerEvent& event) {
    bool handled = false;
    if (const GameObject* object = target.Get())
        ForEachEnabled<IPointerHandler>(*object, [&](IPointerHandler& handler) {
            // The |= still calls the handler when an earlier one has handled the action.
            Guard(object, "OnPointer", [&] { handled |= handler.OnPointer(action, event); });
        });
    return handled;
}

Ref<GameObject> Pointer::Bubble(Ref<GameObject> target, PointerAction action, PointerEvent& event) {
    while (target && !Send(target, action, event))
        target = ParentOf(target);
    return target;
}

void Pointer::Hover(Ref<GameObject> target, PointerEvent& event) {
    std::vector<Ref<GameObject>>& hovered = event.Hovered;
    const auto holdsTarget = [&](Ref<GameObject> object) {
        return object && target && target->GetTransform().IsChildOf(object->GetTransform());
    };
    // Exits run from the innermost outwards and stop at the first object that holds the target.
    // Without a target the list empties.
    while (!hovered.empty() && !holdsTarget(hovered.front())) {
        Send(hovered.front(), PointerAction::Exit, event);
        hovered.erase(hovered.begin());
    }

    const Ref<GameObject> kept = hovered.empty() ? nullptr : hovered.front();
    // The counter keeps the list innermost first: reaching C inside B, with their parent A kept,
    // gives C, B, A.
    for (int entered = 0; target && target != kept; target = ParentOf(target)) {
        hovered.insert(hovered.begin() + entered++, target);
        Send(target, PointerAction::Enter, event);
    }
}

}
