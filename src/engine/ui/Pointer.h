#pragma once

#include "engine/ui/Canvas.h"

namespace vessen::inline engine {

enum class PointerAction {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Select,
    Deselect,
    UpdateSelected
};

/// One pointer's state. Its input module keeps it from pass to pass, and hands it to the handlers.
struct PointerEvent {
    /// In the world.
    Ray Aim;
    CanvasHit Hit, PressHit;
    Ref<GameObject> Pressed, Dragged;
    /// What it has entered and not left, innermost first.
    std::vector<Ref<GameObject>> Hovered;
    /// The press became a scroll, so its release is no click.
    bool Scrolled = false;
};

class IPointerHandler {
public:
    /// Answers whether this is an action that it handles; one that is not goes on to the parents.
    virtual bool OnPointer(PointerAction action, PointerEvent& event) = 0;

protected:
    ~IPointerHandler() = default;
};

/// Only enabled components hear of pointers. What they throw is logged.
namespace Pointer {

/// To every handler on the object, if there is one. Answers whether any handled it.
bool Send(Ref<GameObject> target, PointerAction action, PointerEvent& event);
/// To the object and then its parents, until one handles it. Answers that one.
Ref<GameObject> Bubble(Ref<GameObject> target, PointerAction action, PointerEvent& event);
/// Sends Exit to what the pointer has left, and Enter to what it has reached: the object, if any, and its parents.
void Hover(Ref<GameObject> target, PointerEvent& event);

}

}
