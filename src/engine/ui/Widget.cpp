/*
 * Pointer events only record state here; Update turns that state into a look and fades towards it.
 * Clicks reach subclasses through OnClicked, and drags go to the parent.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/CanvasGroup.h"

namespace vessen::inline engine {

namespace {
constexpr float FeedbackTime = 0.1f;  ///< real seconds
}

void Widget::Look::Describe(TypeInfo<Look>& type) {
    type.Field("Tint", &Look::Tint).Field("Scale", &Look::Scale);
}

void Widget::Describe(TypeInfo<Widget>& type) {
    type.Field("Interactable", &Widget::Interactable)
        .Field("Tinted", &Widget::Tinted)
        .Field("Swelling", &Widget::Swelling);
    type.Field("Hover", &Widget::hoverLook).Field("Press", &Widget::pressLook).Field("Locked", &Widget::lockedLook);
}

bool Widget::IsInteractable() const {
    bool allowed = Interactable;
    // The walk starts at the widget's own object, and one enabled group that refuses is enough to
    // lock it.
    for (Ref<Transform> node = GetTransform(); node; node = node->Parent())
        ForEachEnabled<CanvasGroup>(node->GetGameObject(), [&](CanvasGroup& group) { allowed &= group.Interactable; });
    return allowed;
}

bool Widget::OnPointer(PointerAction action, PointerEvent& event) {
    switch (action) {
    case PointerAction::Enter:
        ++pointersOver;
        return true;
    case PointerAction::Exit:
        // OnDisable may have zeroed the count while a pointer was still over, so a late Exit must
        // not take it below zero.
        pointersOver = std::max(pointersOver - 1, 0);
        return true;
    case PointerAction::Down:
        event.Scrolled = false;
        [[fallthrough]];
    case PointerAction::Up:
        pressed = action == PointerAction::Down;
        return true;
    case PointerAction::Click: {
        // A release over something outside this widget's hierarchy does not count as a click.
        const bool wandered = event.Hit && !event.Hit.Target->GetTransform().IsChildOf(GetTransform());
        if (IsInteractable() && !wandered && !event.Scrolled)
            OnClicked();
        return true;
    }
    case PointerAction::BeginDrag:
    case PointerAction::Drag:
    case PointerAction::EndDrag: {
        const Ref<Transform> parent = GetTransform().Parent();
        return parent && Pointer::Bubble(parent->GetGameObject(), action, event);
    }
    default:
        return action == PointerAction::Select || action == PointerAction::Deselect;
    }
}

// Snaps to the plain look at once, so that no hover, press or half-done fade is left for the next
// enabling.
void Widget::OnDisable() {
    pointersOver = 0;
    pressed = false;
    goal = {};
    progress = 1.0f;
    Show(goal);
}

void Widget::Update() {
    // Locked wins over pressed, and pressed over hovered.
    const Look wanted = !IsInteractable() ? lockedLook : pressed ? pressLook : IsHovered() ? hoverLook : Look();
    if (std::exchange(goal, wanted) != wanted) {
        // A fade starts from what is showing now, so a change midway does not jump.
        from = shown;
        progress = 0.0f;
    }
    if (progress >= 1.0f)
        return;
    // Unscaled time keeps the fade running at its usual pace whatever the game's time scale.
    progress += Time::UnscaledDeltaTime() / FeedbackTime;
    Show({Lerp(from.Tint, goal.Tint, SmoothStep(progress)), Lerp(from.Scale, goal.Scale, SmoothStep(progress))});
}

void Widget::Show(const Look& look) {
    shown = look;
    if (Tinted)
        Tinted->SetTint(look.Tint);
    if (Swelling)
        Swelling->SetLocalScale(Vector3(look.Scale));
}

}
