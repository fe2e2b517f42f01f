#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace vessen::inline engine {

/// Something to point at and press. It handles Down, so a press is never also taken for a click; it shows hover and
/// press; and it passes drags on to a scroll view above it.
class Widget : public Component, public IPointerHandler {
public:
    bool Interactable = true;
    Ref<Graphic> Tinted;
    /// Swells under a pointer and shrinks under a press. Keep raycast targets out of it: it moves at the frame's pace.
    Ref<Transform> Swelling;

    static void Describe(TypeInfo<Widget>& type);

    /// Not when it, or a canvas group above it, says otherwise.
    bool IsInteractable() const;
    bool IsHovered() const { return pointersOver > 0; }
    bool OnPointer(PointerAction action, PointerEvent& event) override;

    /// How it looks in one state.
    struct Look {
        Color Tint = Color::White;
        float Scale = 1.0f;

        static void Describe(TypeInfo<Look>& type);
        bool operator==(const Look&) const = default;
    };

protected:
    /// A press was released over it.
    virtual void OnClicked() {}
    void OnDisable() override;
    void Update() override;

private:
    void Show(const Look& look);

    Look hoverLook{{1.12f, 1.1f, 1.04f}, 1.06f};
    Look pressLook{{0.84f, 0.8f, 0.76f}, 0.95f};
    Look lockedLook{{0.8f, 0.8f, 0.8f, 0.55f}, 1.0f};
    Look from, goal, shown;
    float progress = 1.0f;
    int pointersOver = 0;
    bool pressed = false;
};

}
